#pragma once
// The user interface: the pointer and keyboard routed to the elements of
// every active canvas (hover, press, drag, focus, typing), the on-screen
// keyboard, and a window's fullscreen keys.
//
//   world.addModule<Input>();
//   world.adoptModule(std::move(renderer));  // draws the canvases; optional
//   world.addModule<Ui>();
//
// Frame: in beginFrame the module hands a Renderer in the world its canvases
// to draw (the renderer places them in its presentation area; without one a
// canvas covers world.screen()). After the fixed steps it reads F11 and
// Alt+Enter (fullscreen) and routes the frame's input, so element callbacks
// run before the frame's updates:
//   - the topmost element under the pointer that blocks it is hit; the
//     interactive element on it or the nearest one above it (a button under
//     its caption) is hovered and takes the press, drag and release;
//   - a press on anything that blocks the pointer claims it
//     (Input::claimPointerPress), so the game below does not see it;
//   - a press on an element that takes text gives it keyboard focus, a press
//     on another control takes focus away, a press on no control keeps it;
//   - typed text, Backspace and Enter go to the focused element and to an
//     open on-screen keyboard; Escape cancels the keyboard.
// Without Input only focus asked for by code changes.

#include <memory>
#include <string>

#include "platform/core/module.h"
#include "platform/ui/on_screen_keyboard.h"

namespace platform {

class UiElement;
class World;

class Ui : public Module {
  public:
    Ui();
    ~Ui() override;
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    void beginFrame(World& world) override;
    void afterFixedSteps(World& world) override;

    // The element under the pointer, the one pressed and held, and the one
    // with keyboard focus, as routed last; null for none.
    [[nodiscard]] UiElement* hovered() const;
    [[nodiscard]] UiElement* pressed() const;
    [[nodiscard]] UiElement* focused() const;

    // Used by OnScreenKeyboard::open.
    OnScreenKeyboard openKeyboard(World& world, std::string text);
    // Used by OnScreenKeyboard::close.
    void closeKeyboard(World& world);

  private:
    struct State;
    std::shared_ptr<State> state_;
    bool handedToRenderer_ = false;
};

}  // namespace platform
