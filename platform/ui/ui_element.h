#pragma once
// Base of the visible and interactive parts of a user interface (labels,
// images, buttons, sliders, text fields). An element draws inside its
// object's layout rectangle (RectTransform) on the canvas above it.
//
// Elements are drawn in hierarchy order (parents before children, siblings
// in the order they were parented), so later ones cover earlier ones.
// Pointer events go to the topmost element under the pointer that blocks the
// pointer; the interactive element (button, slider, field) on that element's
// object or the nearest one above it reacts, so a button's icon or caption
// passes presses on to the button.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class Canvas;
class UiPainter;

struct UiPointer {
    Vec2 position{0.0f};  // canvas reference pixels
};

// Keyboard input of one frame for the focused element.
struct UiTextInput {
    std::string text;     // characters typed (UTF-8)
    int backspaces = 0;   // Backspace presses
    bool submit = false;  // Enter pressed
};

class UiElement : public Component {
  public:
    UiElement() { disableFrameCalls(); }

    // When false the element is not drawn (it still takes its place).
    bool visible = true;
    // Whether the element stops pointer events from reaching what lies below.
    bool blocksPointer = true;

    // The element's rectangle in its canvas's reference pixels.
    [[nodiscard]] UiRect rect() const { return layoutRectOf(gameObject()); }
    [[nodiscard]] RectTransform* rectTransform() const;
    [[nodiscard]] Canvas* canvas() const { return canvasOf(gameObject()); }

    // --- Used by the user-interface pass -----------------------------------
    virtual void paint(UiPainter&) {}
    [[nodiscard]] virtual bool interactive() const { return false; }
    virtual void pointerEnter(const UiPointer&) {}
    virtual void pointerExit(const UiPointer&) {}
    virtual void pointerDown(const UiPointer&) {}
    // While held after a press on this element (the pointer may have left it).
    virtual void pointerDrag(const UiPointer&) {}
    // `inside`: released over this element.
    virtual void pointerUp(const UiPointer&, bool /*inside*/) {}
    // Another element (or nothing) was pressed.
    virtual void pointerDownElsewhere() {}
    // A list that scrolls: a press on a control inside it (a row's button)
    // that moves more than kScrollSlop becomes the list's drag, and the
    // control's press ends without a click (pointerUp, not inside); the list
    // then takes pointerDown at the press's first point, and the drags.
    // The mouse wheel over it, or over a control inside it, comes to
    // scrollWheel (notches, positive away from the user).
    static constexpr float kScrollSlop = 24.0f;  // reference pixels of its canvas
    [[nodiscard]] virtual bool scrolls() const { return false; }
    virtual void scrollWheel(float /*steps*/) {}
    // Keyboard focus: an element that takes text gets focus when pressed and
    // loses it when something else is pressed (or Enter submits).
    [[nodiscard]] virtual bool takesText() const { return false; }
    virtual void focusChanged(bool /*focused*/) {}
    virtual void textInput(const UiTextInput&) {}
};

}  // namespace platform
