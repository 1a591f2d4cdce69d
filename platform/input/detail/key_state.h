#pragma once
// Private to the input module: the keys, held by the keyboard and by the pad
// buttons and stick directions that stand for them, and the steering keys in
// the order they went down.

#include <array>
#include <bitset>
#include <cstddef>
#include <vector>

#include "platform/input/detail/touch_tracker.h"
#include "platform/input/key.h"

namespace platform::detail {

class KeyState {
  public:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

    void beginFrame();

    // The keyboard (or injection, or a script) pressed or let go of `k`.
    // Enter pressed with Alt held is a command to the window.
    void keyboardKey(Key k, bool down);
    // A pad button or stick direction standing for `k` went down or up;
    // Key::Unknown for none. The key is held while anyone holds it.
    void padKey(Key k, bool down);
    void claim(Key k) { claimed_.set(index(k)); }

    [[nodiscard]] const Button& key(Key k) const { return keys_[index(k)]; }
    // Went down in this frame and not claimed.
    [[nodiscard]] bool pressed(Key k) const { return key(k).pressed && !claimed_.test(index(k)); }
    [[nodiscard]] bool ctrlHeld() const { return heldEither(Key::LeftCtrl, Key::RightCtrl); }
    [[nodiscard]] bool shiftHeld() const { return heldEither(Key::LeftShift, Key::RightShift); }
    // Any key held but those that work the window (F11, Enter with Alt) and
    // the modifiers on their own.
    [[nodiscard]] bool anyGameKeyHeld() const;

    // -1 or 1: the side a steering key stands for; 0 for other keys.
    [[nodiscard]] static int sideOf(Key k);
    // The side of the steering key pressed last among those held, 0 for none.
    [[nodiscard]] int steeringSide() const;
    // A steering key went down in this frame.
    [[nodiscard]] bool steeringPressed() const { return steeringPressed_; }

  private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    [[nodiscard]] bool heldEither(Key a, Key b) const { return key(a).held || key(b).held; }
    [[nodiscard]] bool heldByAnyone(Key k) const;
    void steeringKey(Key k, bool down);

    std::array<Button, kKeys> keys_{};
    // Who holds each key: the keyboard, and how many pad buttons and stick
    // directions standing for it.
    std::array<bool, kKeys> keyboardHolds_{};
    std::array<int, kKeys> padKeyHolds_{};
    std::bitset<kKeys> claimed_;  // presses taken this frame
    // Keys held that went down as a command to the window (Enter with Alt).
    std::bitset<kKeys> windowCommands_;
    // Steering keys held, in the order they went down: the last one steers.
    std::vector<Key> steeringHeld_;
    bool steeringPressed_ = false;
};

}  // namespace platform::detail
