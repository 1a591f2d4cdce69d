/*
 * Turns pointer calls into hover and press flags, which choose the colour and decide whether a
 * release counts as a click.
 */
#include "platform/ui/button.h"

#include "platform/core/world.h"
#include "platform/render/ui_painter.h"

namespace platform {

// The order matters: disabled hides a press, and a press hides hovering.
Rgba Button::currentColor() const {
    if (!interactable) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return hoverColor;
    return normalColor;
}

void Button::click() {
    if (!interactable || !onClick) return;
    // Keep the callback alive while it runs: it may replace itself.
    auto callback = onClick;
    world().guarded(*this, "onClick", callback);
}

void Button::paint(UiPainter& painter) {
    const Rgba c = currentColor();
    if (c.a <= 0.0f) return;
    painter.fill(rect(), c, image.empty() ? nullptr : &image);
}

void Button::pointerDown(const UiPointer&) {
    if (interactable) pressed_ = true;
}

void Button::pointerUp(const UiPointer&, bool inside) {
    // Cleared before click(), so onClick already sees the button as released; a release outside
    // only clears it.
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && inside) click();
}

// Without this, a press held while disabling could still click later.
void Button::onDisable() {
    hovered_ = false;
    pressed_ = false;
}

}  // namespace platform
