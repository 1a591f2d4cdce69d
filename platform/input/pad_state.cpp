/*
 * Keeps the buttons and axes of each pad by id and merges them, so that the game can read several
 * pads as one. Changes to buttons and to the left stick are also passed to keys_ as holds on keys,
 * which lets a pad do what the keyboard does. Those holds are counted, so each press sent must be
 * matched by one release.
 */
#include "platform/input/detail/pad_state.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"

namespace platform::detail {

namespace {

// The key a pad button stands for, Key::Unknown for none.
Key keyOfPadButton(PadButton b) {
    switch (b) {
        case PadButton::A:
            return Key::Enter;
        case PadButton::B:
            return Key::Escape;
        case PadButton::DpadUp:
            return Key::Up;
        case PadButton::DpadDown:
            return Key::Down;
        case PadButton::DpadLeft:
            return Key::Left;
        case PadButton::DpadRight:
            return Key::Right;
        default:
            return Key::Unknown;
    }
}

}  // namespace

void PadStates::beginFrame() {
    for (auto& b : buttons_) b.beginFrame();
    removed_ = false;
}

void PadStates::disconnect(int id) {
    const auto it =
        std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    Pad& p = *it;
    // Everything is let go through the usual paths while the pad still exists. Erasing it first
    // would leave its share in the hold counts, and a key it held would stay down.
    for (std::size_t b = 0; b < kButtons; ++b) (void)button(p, static_cast<PadButton>(b), false);
    for (std::size_t a = 0; a < kAxes; ++a) (void)axis(p, static_cast<PadAxis>(a), 0.0f);
    pads_.erase(it);
    removed_ = true;
}

bool PadStates::button(int id, PadButton b, bool down) {
    return button(pad(id), b, down);
}

bool PadStates::axis(int id, PadAxis a, float value) {
    return axis(pad(id), a, value);
}

bool PadStates::anyHeld() const {
    return std::any_of(buttons_.begin(), buttons_.end(), [](const Button& b) { return b.held; });
}

float PadStates::axis(PadAxis a) const {
    float value = 0.0f;
    for (const Pad& p : pads_) {
        const float v = p.axes[static_cast<std::size_t>(a)];
        // Compares sizes but keeps the sign: -0.8 on one pad and 0.5 on another give -0.8.
        if (std::fabs(v) > std::fabs(value)) value = v;
    }
    return value;
}

PadStates::Pad& PadStates::pad(int id) {
    for (Pad& p : pads_)
        if (p.id == id) return p;
    // An id not seen before gets a new pad, so no connect event is needed first.
    pads_.push_back({});
    pads_.back().id = id;
    return pads_.back();
}

bool PadStates::button(Pad& p, PadButton b, bool down) {
    const auto i = static_cast<std::size_t>(b);
    // A repeated state must not reach the counts below, or one release would no longer undo it.
    if (p.held[i] == down) return false;
    p.held[i] = down;
    int& n = buttonHolds_[i];
    n += down ? 1 : -1;
    // The merged button changes at the first hold and the last release: with A held on two pads,
    // letting go of one changes nothing.
    if (down && n == 1) buttons_[i].down();
    if (!down && n == 0) buttons_[i].up();
    keys_.padKey(keyOfPadButton(b), down);
    return down;
}

// The left stick also stands for the arrow keys: pushed past kStickPress it
// holds one down, and lets it go once back within kStickRelease (so that a
// stick resting near the threshold does not flicker).
bool PadStates::axis(Pad& p, PadAxis a, float value) {
    p.axes[static_cast<std::size_t>(a)] = value;
    if (a != PadAxis::LeftX && a != PadAxis::LeftY) return false;
    // Slots 0 and 1 hold Left and Right, 2 and 3 Down and Up.
    const std::size_t first = a == PadAxis::LeftX ? 0 : 2;
    const Key negative = a == PadAxis::LeftX ? Key::Left : Key::Down;
    const Key positive = a == PadAxis::LeftX ? Key::Right : Key::Up;
    // Both directions are worked out before they are combined, as a stick thrown from full left to
    // full right in one event must release Left and press Right.
    const bool pushedBack =
        stickKey(p, first, negative, value < -Input::kStickPress, value < -Input::kStickRelease);
    const bool pushedOn =
        stickKey(p, first + 1, positive, value > Input::kStickPress, value > Input::kStickRelease);
    return pushedBack || pushedOn;
}

bool PadStates::stickKey(Pad& p, std::size_t slot, Key k, bool pastPress, bool pastRelease) {
    bool& held = p.stickKeys[slot];
    const bool now = held ? pastRelease : pastPress;
    if (now == held) return false;
    held = now;
    keys_.padKey(k, now);
    return now;
}

}  // namespace platform::detail
