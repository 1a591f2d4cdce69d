#pragma once
// Private to the input module: the connected pads, read as one, and the keys
// their buttons and left stick stand for.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/input/detail/key_state.h"
#include "platform/input/detail/touch_tracker.h"
#include "platform/input/pad.h"

namespace platform::detail {

class PadStates {
  public:
    static constexpr std::size_t kButtons = static_cast<std::size_t>(PadButton::Count);
    static constexpr std::size_t kAxes = static_cast<std::size_t>(PadAxis::Count);

    explicit PadStates(KeyState& keys) : keys_(keys) {}

    void beginFrame();
    // Pad `id` is known from now on; nothing else changes.
    void connect(int id) { (void)pad(id); }
    // Lets go of all the pad held, and forgets it.
    void disconnect(int id);
    // True when the player used the pad: a button went down.
    bool button(int id, PadButton b, bool down);
    // True when the player used the pad: the left stick pushed an arrow key down.
    bool axis(int id, PadAxis a, float value);

    [[nodiscard]] const Button& button(PadButton b) const {
        return buttons_[static_cast<std::size_t>(b)];
    }
    [[nodiscard]] bool anyHeld() const;
    // Over all pads, the axis's value farthest from 0.
    [[nodiscard]] float axis(PadAxis a) const;
    [[nodiscard]] int count() const { return static_cast<int>(pads_.size()); }
    [[nodiscard]] bool removedThisFrame() const { return removed_; }

  private:
    // One connected pad: what it holds, so that pulling it out lets all of it go.
    struct Pad {
        int id = 0;
        std::array<bool, kButtons> held{};
        std::array<float, kAxes> axes{};
        // The arrow keys the left stick holds down: left, right, up, down.
        std::array<bool, 4> stickKeys{};
    };

    Pad& pad(int id);
    bool button(Pad& p, PadButton b, bool down);
    bool axis(Pad& p, PadAxis a, float value);
    bool stickKey(Pad& p, std::size_t slot, Key k, bool pastPress, bool pastRelease);

    KeyState& keys_;
    std::vector<Pad> pads_;                   // in the order they came
    std::array<Button, kButtons> buttons_{};  // over all pads
    std::array<int, kButtons> buttonHolds_{};
    bool removed_ = false;
};

}  // namespace platform::detail
