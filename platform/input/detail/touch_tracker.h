#pragma once
// Private to the input module: turns downs, moves and lifts into touches with
// phases, frame by frame.

#include <vector>

#include "platform/input/touch.h"

namespace platform::detail {

class TouchTracker {
  public:
    // Start of a frame: touches that ended last frame go, the others stand
    // still until told otherwise.
    void beginFrame();
    void down(int id, Vec2 position);
    void move(int id, Vec2 position);
    void end(int id, Vec2 position, bool cancelled);
    // Whether a touch with this id is down (and not lifted in this frame).
    [[nodiscard]] bool isDown(int id) const;

    [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }

  private:
    struct Tracked {
        Touch touch;
        // Lifted in the frame it began: reported Began now, `endPhase` next frame.
        bool endPending = false;
        TouchPhase endPhase = TouchPhase::Ended;
    };
    Tracked* findLive(int id);
    void publish();

    std::vector<Tracked> tracked_;
    std::vector<Touch> touches_;
};

// A held control (key or button) with its edges in this frame. A press and
// release within one frame is reported as pressed (and held) in that frame and
// released in the next.
struct Button {
    bool held = false;
    bool pressed = false;
    bool released = false;
    bool releasePending = false;

    void beginFrame() {
        pressed = false;
        released = false;
        if (releasePending) {
            releasePending = false;
            held = false;
            released = true;
        }
    }
    void down() {
        if (releasePending) {
            releasePending = false;  // pressed again: one continuous hold
        } else if (!held) {
            held = true;
            pressed = true;
        }
    }
    void up() {
        if (!held || releasePending) return;
        if (pressed) {
            releasePending = true;
        } else {
            held = false;
            released = true;
        }
    }
};

}  // namespace platform::detail
