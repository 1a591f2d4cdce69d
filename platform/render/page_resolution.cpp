/*
 * Chooses between full and capped pixel density for a web page and passes the choice to the page's
 * script. After each world frame endFrame() measures the time since the last one and hands it to
 * the judge, which gathers intervals into windows and moves between its stages. apply() then
 * compares the resulting density with the one last sent and calls the page only on a change.
 * Outside Emscripten the same logic runs, but the final call does nothing.
 */
#include "platform/render/page_resolution.h"

#include <algorithm>
#include <numeric>

#include "platform/core/world.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__

namespace {

// The page script reads Module.pixelDensityCap wherever the device's pixel
// ratio is asked for; the window's resize handling asks again.
// clang-format off
EM_JS(void, setCapOnPage, (float cap), {
    Module.pixelDensityCap = cap;
    window.dispatchEvent(new Event("resize"));
});
// clang-format on

}  // namespace

void setPagePixelDensityCap(float cap) {
    setCapOnPage(cap);
}

#else

void setPagePixelDensityCap(float) {}

#endif

PixelDensityJudge::PixelDensityJudge(Tuning tuning) : tuning_(tuning) {
    window_.reserve(256);  // a second at 240 frames a second
    restartWindow();
}

void PixelDensityJudge::restartWindow() {
    window_.clear();
    windowTime_ = 0.0;
    settling_ = tuning_.settleSeconds;
}

// Also forgets the slow windows counted so far, which restartWindow() alone keeps; the stage stays
// as it is.
void PixelDensityJudge::resume() {
    restartWindow();
    slowInARow_ = 0;
}

void PixelDensityJudge::sceneChanged() {
    if (stage_ == Stage::TryingCap) {
        // With three tries, the first three interrupted checks return to full density and the
        // fourth settles at the cap.
        if (undone_ >= tuning_.tries) {
            stage_ = Stage::SettledCapped;
            return;
        }
        ++undone_;
        stage_ = Stage::Watching;
    }
    resume();
}

void PixelDensityJudge::observe(double seconds) {
    if (stage_ == Stage::SettledFull || stage_ == Stage::SettledCapped) return;
    // Written as a negation so that NaN is dropped too.
    if (!(seconds > 0.0) || seconds > tuning_.longestFrame) return;
    if (settling_ > 0.0) {
        // The frame that uses up the settling time is itself left out.
        settling_ -= seconds;
        return;
    }
    window_.push_back(seconds);
    windowTime_ += seconds;
    if (windowTime_ >= tuning_.windowSeconds) judgeWindow();
}

// Runs only after a push, so the window holds at least one interval and the median index is valid.
void PixelDensityJudge::judgeWindow() {
    const double late = tuning_.frameBudget * tuning_.lateFrame;
    const auto lateFrames =
        std::count_if(window_.begin(), window_.end(), [late](double s) { return s > late; });
    std::sort(window_.begin(), window_.end());
    const double median = window_[window_.size() / 2];
    // Without the longest tenth: a hitch says nothing of what the density costs.
    const std::size_t kept = window_.size() - window_.size() / 10;
    const double cost =
        std::accumulate(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(kept), 0.0) /
        static_cast<double>(kept);
    const auto frames = static_cast<double>(window_.size());
    // Cleared without restartWindow(), so the next window follows at once with no settling time.
    window_.clear();
    windowTime_ = 0.0;

    if (stage_ == Stage::TryingCap) {
        // If full density cost 30 ms a frame, the capped mean must be 27 ms or less for the cap to
        // stay.
        stage_ = cost <= fullCost_ * tuning_.neededGain ? Stage::SettledCapped : Stage::SettledFull;
        return;
    }
    // With the defaults a median above 20 ms is slow; so are 13 of 50 frames above 25 ms, since 13
    // exceeds 12.5, even when the median is fine.
    const bool slow = median > tuning_.frameBudget * tuning_.slowMedian ||
                      static_cast<double>(lateFrames) > tuning_.lateShare * frames;
    slowInARow_ = slow ? slowInARow_ + 1 : 0;
    if (slowInARow_ < tuning_.slowWindows) return;
    fullCost_ = cost;
    stage_ = Stage::TryingCap;
    restartWindow();  // the frames of the resize are not the cap's
}

PageResolution::PageResolution(float cap, PixelDensityJudge::Tuning tuning)
    : cap_(cap), judge_(tuning) {
    apply();
}

void PageResolution::choose(Choice choice) {
    // Frames drawn under a forced density were not observed, so a half-filled window from before
    // must not be continued.
    if (choice == Choice::Auto && choice_ != Choice::Auto) judge_.resume();
    choice_ = choice;
    apply();
}

bool PageResolution::fullDensity() const {
    switch (choice_) {
        case Choice::Capped:
            return false;
        case Choice::Full:
            return true;
        case Choice::Auto:
            break;
    }
    return judge_.fullDensity();
}

void PageResolution::frameTook(double seconds) {
    if (choice_ != Choice::Auto) return;
    judge_.observe(seconds);
    apply();
}

void PageResolution::endFrame(World& world) {
    // The count is -1 until the first frame, so the first scene does not pass for a change.
    if (sceneLoads_ >= 0 && world.sceneLoadCount() != sceneLoads_ && choice_ == Choice::Auto) {
        judge_.sceneChanged();
        apply();
    }
    sceneLoads_ = world.sceneLoadCount();
    const auto now = std::chrono::steady_clock::now();
    if (lastFrame_) frameTook(std::chrono::duration<double>(now - *lastFrame_).count());
    // Kept up to date under a forced choice too, so that going back to Auto does not measure the
    // whole time away as one frame.
    lastFrame_ = now;
}

void PageResolution::apply() {
    const bool full = fullDensity();
    // Each call makes the page handle a resize. The optional starts empty, so the constructor's
    // call does get through.
    if (appliedFull_ == full) return;
    appliedFull_ = full;
    setPagePixelDensityCap(full ? 0.0f : cap_);
}

}  // namespace platform
