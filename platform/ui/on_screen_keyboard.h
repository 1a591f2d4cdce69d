#pragma once
// The on-screen keyboard (text input through SDL: the system keyboard on
// phones, the physical keyboard on desktops).
//
//   auto kb = OnScreenKeyboard::open(world, "");   // starts text input
//   ... later frames:
//   if (!OnScreenKeyboard::visible(world) && kb.status() == KeyboardStatus::Done) ...
//
// The handle collects what is typed (Backspace removes a character); Enter
// makes it Done and ends text input, Escape makes it Canceled. Opening while
// the last keyboard is still Visible returns that same keyboard, its text
// kept; opening after it is Done or Canceled starts a new one. A TextField
// with focus takes the same typed characters as well. close() puts the
// keyboard away from code (entry confirmed elsewhere, its screen left): the
// handle becomes Done with its text kept, and text input ends unless a
// focused text field still takes it.

#include <memory>
#include <string>

namespace platform {

class World;

enum class KeyboardStatus { Visible, Done, Canceled };

class OnScreenKeyboard {
  public:
    struct State {
        std::string text;
        KeyboardStatus status = KeyboardStatus::Visible;
    };

    // Needs a Ui module in the world; without one the handle reports Done at once.
    static OnScreenKeyboard open(World& world, std::string text = {});
    // Whether text input (the keyboard) is active.
    static bool visible(World& world);
    // Closes the last keyboard opened if it is still Visible; nothing otherwise.
    static void close(World& world);

    OnScreenKeyboard() : state_(std::make_shared<State>()) {}
    explicit OnScreenKeyboard(std::shared_ptr<State> state) : state_(std::move(state)) {}

    [[nodiscard]] KeyboardStatus status() const { return state_->status; }
    [[nodiscard]] bool done() const { return state_->status == KeyboardStatus::Done; }
    [[nodiscard]] const std::string& text() const { return state_->text; }
    [[nodiscard]] const std::shared_ptr<State>& state() const { return state_; }

  private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
