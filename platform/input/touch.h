#pragma once
// Touches: fingers on a touch screen, or what stands in for them.

#include "platform/core/math.h"

namespace platform {

enum class TouchPhase {
    Began,       // down in this frame
    Moved,       // down before, moved in this frame
    Stationary,  // down before, did not move in this frame
    Ended,       // lifted in this frame (listed this one last frame)
    Cancelled    // taken away by the system in this frame (listed this one last frame)
};

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    // Pixels of the screen (World::screen()), origin at the bottom-left corner,
    // y upwards.
    Vec2 position{0.0f};
};

}  // namespace platform
