#pragma once
// Log lines on how long the frames around scene loads take in a real run:
// how soon the first frame was drawn, and for every later load the frame that
// built the scene and the one after it (which draws it first). Scripts read
// them from the log (scripts/measure_scene_loads.sh).
//
//   Start-up: first frame drawn 212.4 ms after start
//   Scene "Game" loaded: 14.2 ms in its frame, 6.1 ms in the next
//   Frames: 4211 after the first, the longest 18.3 ms (in "Level2")

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/core/world.h"

namespace app {

class LoadFrameLog {
  public:
    using Clock = std::chrono::steady_clock;
    explicit LoadFrameLog(Clock::time_point start) : start_(start) {}

    // After each frame: `seconds` is how long World::runFrame took.
    void frameDone(const platform::World& world, double seconds);
    // At the end of the run: the longest frame after the first.
    void summary() const;

  private:
    Clock::time_point start_;
    std::int64_t frames_ = 0;
    std::int64_t loadsSeen_ = 0;
    bool loadFramePending_ = false;
    double loadFrameSeconds_ = 0.0;
    std::string loadedScene_;
    double longest_ = 0.0;
    std::string longestScene_;
};

}  // namespace app
