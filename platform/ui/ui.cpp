/*
 * Ties the user interface to the world's frame: the shared state is handed to the renderer once as
 * its overlay, and input is routed through that same state after the fixed steps. Renderer and
 * Input are looked up at each use, and either may be absent. The on-screen keyboard shares text
 * input with the focused element, so closing one must not silence the other.
 */
#include "platform/ui/ui.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/detail/ui_state.h"
#include "platform/ui/ui_element.h"

namespace platform {

Ui::Ui() : state_(std::make_shared<State>()) {}
Ui::~Ui() = default;

void Ui::beginFrame(World& world) {
    Renderer* renderer = world.module<Renderer>();
    // Tried again each frame until the world has a Renderer, then never repeated.
    if (!renderer || handedToRenderer_) return;
    handedToRenderer_ = true;
    renderer->setOverlay(state_);
    // The renderer may have measured the window before it knew the canvases.
    state_->place(world, renderer->window().presentationArea(),
                  {0, 0, renderer->window().screenWidth(), renderer->window().screenHeight()});
}

void Ui::afterFixedSteps(World& world) {
    Input* input = world.module<Input>();
    if (Renderer* renderer = world.module<Renderer>(); renderer && input) {
        const bool alt = input->keyHeld(Key::LeftAlt) || input->keyHeld(Key::RightAlt);
        if (input->keyPressed(Key::F11) || (alt && input->keyPressed(Key::Enter)))
            renderer->window().toggleFullscreen();
    }
    state_->route(world);
}

UiElement* Ui::hovered() const {
    return state_->hovered.get();
}
UiElement* Ui::pressed() const {
    return state_->pressed.get();
}
UiElement* Ui::focused() const {
    return state_->focused.get();
}

OnScreenKeyboard Ui::openKeyboard(World& world, std::string text) {
    State& s = *state_;
    // While a keyboard is open, a second call returns that one and ignores `text`.
    if (s.keyboardVisible()) return OnScreenKeyboard(s.keyboard);
    // A new state instead of a reset one, so the text and status of the finished keyboard are not
    // overwritten.
    s.keyboard = std::make_shared<OnScreenKeyboard::State>();
    s.keyboard->text = std::move(text);
    if (Input* input = world.module<Input>()) input->startTextInput();
    return OnScreenKeyboard(s.keyboard);
}

void Ui::closeKeyboard(World& world) {
    State& s = *state_;
    if (!s.keyboardVisible()) return;
    s.keyboard->status = KeyboardStatus::Done;
    Input* input = world.module<Input>();
    const UiElement* focused = s.focused.get();
    // A focused text element still needs text input after the keyboard closes.
    if (input && !(focused && focused->takesText())) input->stopTextInput();
}

}  // namespace platform
