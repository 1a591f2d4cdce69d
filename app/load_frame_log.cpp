/*
 * Times frames and logs the ones around scene loads. Each frameDone call first reports a load
 * noted by the call before, then checks whether the world's load count moved, so a load's line
 * comes out one frame after the load.
 */
#include "app/load_frame_log.h"

#include <array>
#include <cstdio>

#include "platform/core/log.h"

namespace app {

namespace {

std::string milliseconds(double seconds) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f ms", seconds * 1000.0);
    return text.data();
}

}  // namespace

void LoadFrameLog::frameDone(const platform::World& world, double seconds) {
    if (frames_++ == 0) {
        const double sinceStart = std::chrono::duration<double>(Clock::now() - start_).count();
        platform::log::info("Start-up: first frame drawn " + milliseconds(sinceStart) +
                            " after start");
        // The count so far is the baseline, so the opening scene gets no "loaded" line.
        loadsSeen_ = world.sceneLoadCount();
        return;
    }
    if (seconds > longest_) {
        longest_ = seconds;
        longestScene_ = world.activeScene().name;
    }
    // Must come before the check below, or a load would be reported at once with its own time as
    // the next frame's.
    if (loadFramePending_) {
        loadFramePending_ = false;
        platform::log::info("Scene \"" + loadedScene_ +
                            "\" loaded: " + milliseconds(loadFrameSeconds_) + " in its frame, " +
                            milliseconds(seconds) + " in the next");
    }
    if (world.sceneLoadCount() != loadsSeen_) {
        loadsSeen_ = world.sceneLoadCount();
        loadFramePending_ = true;
        loadFrameSeconds_ = seconds;
        loadedScene_ = world.activeScene().name;
    }
}

void LoadFrameLog::summary() const {
    if (frames_ < 2) return;
    platform::log::info("Frames: " + std::to_string(frames_ - 1) +
                        " after the first, the longest " + milliseconds(longest_) + " (in \"" +
                        longestScene_ + "\")");
}

}  // namespace app
