/*
 * Merges the keyboard's and the pads' holds on a key into one state, so that a key held by both
 * goes up when the last of them lets go. Both paths also feed the list of held steering keys,
 * which decides the side to steer to.
 */
#include "platform/input/detail/key_state.h"

#include <algorithm>

namespace platform::detail {

void KeyState::beginFrame() {
    for (auto& k : keys_) k.beginFrame();
    claimed_.reset();
    steeringPressed_ = false;
}

void KeyState::keyboardKey(Key k, bool down) {
    // Decided at the press of Enter, so letting go of Alt first does not turn the held Enter into
    // a game key.
    windowCommands_.set(index(k),
                        down && k == Key::Enter && heldEither(Key::LeftAlt, Key::RightAlt));
    if (down) {
        keyboardHolds_[index(k)] = true;
        keys_[index(k)].down();
        steeringKey(k, true);
        return;
    }
    keyboardHolds_[index(k)] = false;
    if (heldByAnyone(k)) return;  // a pad still holds it
    keys_[index(k)].up();
    steeringKey(k, false);
}

void KeyState::padKey(Key k, bool down) {
    if (k == Key::Unknown) return;
    const bool was = heldByAnyone(k);
    int& n = padKeyHolds_[index(k)];
    // Kept at 0 or above: a release without a press would otherwise cancel out the next press.
    n = std::max(0, n + (down ? 1 : -1));
    const bool now = heldByAnyone(k);
    if (was == now) return;
    if (now)
        keys_[index(k)].down();
    else
        keys_[index(k)].up();
    steeringKey(k, now);
}

bool KeyState::anyGameKeyHeld() const {
    // Starts at 1 to pass over Key::Unknown.
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const auto k = static_cast<Key>(i);
        const bool windowKey =
            k == Key::F11 || windowCommands_.test(i) || (k >= Key::LeftShift && k <= Key::RightAlt);
        if (keys_[i].held && !windowKey) return true;
    }
    return false;
}

int KeyState::sideOf(Key k) {
    if (k == Key::Left || k == Key::A) return -1;
    if (k == Key::Right || k == Key::D) return 1;
    return 0;
}

int KeyState::steeringSide() const {
    // The latest press wins: Left held, then D pressed gives 1; with D released, Left is last
    // again and gives -1.
    return steeringHeld_.empty() ? 0 : sideOf(steeringHeld_.back());
}

bool KeyState::heldByAnyone(Key k) const {
    return keyboardHolds_[index(k)] || padKeyHolds_[index(k)] > 0;
}

void KeyState::steeringKey(Key k, bool down) {
    if (sideOf(k) == 0) return;
    const bool wasHeld =
        std::find(steeringHeld_.begin(), steeringHeld_.end(), k) != steeringHeld_.end();
    // Taken out before it is added again, so a key is listed at most once.
    std::erase(steeringHeld_, k);
    if (!down) return;
    steeringHeld_.push_back(k);
    if (!wasHeld) steeringPressed_ = true;
}

}  // namespace platform::detail
