#pragma once
// Private to the input module: the mouse (or a touch screen's first finger)
// as the pointer, the touches with the mouse's stand-in among them, and the
// presses the user interface took.

#include <vector>

#include "platform/input/detail/input_event.h"
#include "platform/input/detail/touch_tracker.h"
#include "platform/input/touch.h"

namespace platform::detail {

class PointerState {
  public:
    void beginFrame();
    // A touch or mouse event (TouchDown to Wheel); true when it put
    // a touch or the pointer down (the player used touch or the mouse).
    bool apply(const InputEvent& e);
    // Once this frame's events are in: no press of this frame is taken yet.
    void endEvents();
    // The user interface took this frame's pointer press.
    void claimPress();

    [[nodiscard]] const Button& button() const { return pointer_; }
    [[nodiscard]] Vec2 position() const { return position_; }
    [[nodiscard]] bool pressClaimed() const { return pressClaimed_; }
    // Held or pressed this frame: mouse buttons other than the left one.
    [[nodiscard]] bool otherButtonHeld() const { return otherButtonsHeld_ > 0; }
    [[nodiscard]] bool otherButtonPressed() const { return otherButtonPressed_; }
    [[nodiscard]] float wheelSteps() const { return wheelSteps_; }
    // Every touch, and those but the ones carrying a claimed press.
    [[nodiscard]] const std::vector<Touch>& allTouches() const { return touches_.touches(); }
    [[nodiscard]] const std::vector<Touch>& visibleTouches() const { return visible_; }

  private:
    void publishVisible();

    TouchTracker touches_;
    Button pointer_;
    Vec2 position_{0.0f};
    int otherButtonsHeld_ = 0;
    bool otherButtonPressed_ = false;
    float wheelSteps_ = 0.0f;  // in this frame
    // Touches that carry a press the user interface took, left out of
    // `visible_` until they are gone; the pointer press of this frame, if taken.
    std::vector<int> claimedTouches_;
    bool pressClaimed_ = false;
    std::vector<Touch> visible_;
};

}  // namespace platform::detail
