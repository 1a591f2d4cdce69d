#pragma once
// The drawing resolution of a web page's canvas. A phone's screen has up to
// three or four device pixels per CSS pixel each way; drawing every one costs
// nine or more times the pixels of one, which a slow phone cannot afford.
// The page's canvas takes at most `cap` device pixels per CSS pixel (0: all
// of them); it takes effect at once, as after a resize. Outside a web page
// this does nothing.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/module.h"

namespace platform {

void setPagePixelDensityCap(float cap);

// Judges from a page's frame intervals whether it can afford every device
// pixel. It starts at full density and judges each second of frames; when
// two seconds in a row fall behind the display it steps down to the cap. A
// single hitch or one slow second is not enough. At the cap it checks that
// the step helped: when the frames are no faster there, the density is not
// what holds the page back and full density comes back. Either way that
// verdict is final, so the density never flips back and forth. Frames of
// two scenes are not judged together: a new scene in the middle of that
// check undoes the step untried, at most a few times, after which the cap
// stays.
class PixelDensityJudge {
  public:
    struct Tuning {
        double frameBudget = 1.0 / 60.0;  // the display's frame interval the page should keep
        double settleSeconds = 0.5;  // left out after a start or a change (new buffers, a resize)
        double windowSeconds = 1.0;  // judged together
        // A window is slow when its median interval is above budget × slowMedian,
        // or more than lateShare of its frames are above budget × lateFrame.
        double slowMedian = 1.2;
        double lateFrame = 1.5;
        double lateShare = 0.25;
        int slowWindows = 2;  // slow windows in a row that step down
        // The step helped when the capped window's mean interval, without its
        // longest tenth (hitches), is at most this share of the full one's.
        double neededGain = 0.9;
        double longestFrame = 1.0;  // longer intervals (a hidden page, a stall) are left out
        int tries = 3;              // steps down that a new scene may undo untried
    };
    enum class Stage {
        Watching,      // full density, judged
        TryingCap,     // stepped down, checking that it helped
        SettledFull,   // full density for good
        SettledCapped  // capped for good
    };

    PixelDensityJudge() : PixelDensityJudge(Tuning{}) {}
    explicit PixelDensityJudge(Tuning tuning);

    // One frame's interval, in seconds.
    void observe(double seconds);
    // After a pause in judging (another density was forced meanwhile): the
    // frames of the next moments are left out, a started window dropped.
    void resume();
    // A new scene: judged afresh, and a step down not yet checked is undone
    // (while tries are left; then it stays, for good).
    void sceneChanged();

    [[nodiscard]] Stage stage() const { return stage_; }
    [[nodiscard]] bool fullDensity() const {
        return stage_ == Stage::Watching || stage_ == Stage::SettledFull;
    }

  private:
    void judgeWindow();
    void restartWindow();

    Tuning tuning_;
    Stage stage_ = Stage::Watching;
    std::vector<double> window_;  // the current window's intervals
    double windowTime_ = 0.0;     // their sum
    double settling_ = 0.0;       // seconds of frames still to leave out
    int slowInARow_ = 0;
    int undone_ = 0;         // steps down undone by a new scene
    double fullCost_ = 0.0;  // the trimmed mean of the last slow window at full density
};

// The page's drawing density as a module of the world: a density chosen
// (capped or full), or chosen by a PixelDensityJudge from the wall time
// between the world's frames.
class PageResolution : public Module {
  public:
    enum class Choice { Auto, Capped, Full };

    explicit PageResolution(float cap = 2.0f,
                            PixelDensityJudge::Tuning tuning = PixelDensityJudge::Tuning{});

    // Applies `choice` at once; the judge's verdict so far is kept for Auto.
    void choose(Choice choice);
    [[nodiscard]] Choice choice() const { return choice_; }
    // Whether every device pixel is drawn now.
    [[nodiscard]] bool fullDensity() const;
    [[nodiscard]] const PixelDensityJudge& judge() const { return judge_; }

    // One frame's interval in seconds, as endFrame measures it.
    void frameTook(double seconds);
    void endFrame(World&) override;

  private:
    void apply();

    float cap_;
    Choice choice_ = Choice::Auto;
    PixelDensityJudge judge_;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
    std::int64_t sceneLoads_ = -1;     // the world's scene loads at the last frame
    std::optional<bool> appliedFull_;  // the density last given to the page
};

}  // namespace platform
