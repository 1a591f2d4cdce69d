#pragma once
// The world's clocks. Game time is scaled by the time scale; at scale 0 it
// stands still. A fixed frame time (from a capture frame rate or a fixed step
// given on the command line) replaces the real frame time.

#include <cstdint>

namespace platform {

class Clock {
  public:
    [[nodiscard]] float deltaTime() const { return deltaTime_; }  // scaled frame time
    [[nodiscard]] float unscaledDeltaTime() const {
        return unscaledDelta_;
    }  // real (or fixed) frame time
    [[nodiscard]] float smoothDeltaTime() const { return smoothDelta_; }
    [[nodiscard]] float time() const {
        return static_cast<float>(time_);
    }  // game seconds since start
    [[nodiscard]] double preciseTime() const { return time_; }
    [[nodiscard]] float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    [[nodiscard]] std::int64_t frameCount() const {
        return frameCount_;
    }  // 1 during the first frame

    [[nodiscard]] float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // When above 0, every frame advances game time by exactly 1 / rate.
    [[nodiscard]] int captureFrameRate() const { return captureFrameRate_; }
    void setCaptureFrameRate(int rate) { captureFrameRate_ = rate < 0 ? 0 : rate; }
    // When above 0, every frame lasts exactly this long (unless a capture rate is set).
    [[nodiscard]] double fixedFrameTime() const { return fixedFrameTime_; }
    void setFixedFrameTime(double seconds) { fixedFrameTime_ = seconds < 0 ? 0 : seconds; }

    // Fixed physics step and the most steps one frame may take.
    [[nodiscard]] float fixedStep() const { return fixedStep_; }
    void setFixedStep(float step) { fixedStep_ = step; }
    [[nodiscard]] int maxStepsPerFrame() const { return maxSteps_; }
    void setMaxStepsPerFrame(int n) { maxSteps_ = n; }
    // Fraction of a fixed step that game time has run past the last step.
    [[nodiscard]] float stepFraction() const { return stepFraction_; }

    // Longest frame that counts as such; longer stalls are cut to this.
    static constexpr double kMaxFrameTime = 0.1;

  private:
    friend class World;
    // Advances by one frame of `realSeconds`; returns the number of fixed steps due.
    int advance(double realSeconds);
    // The next frame counts at most as long as the one before it: the frame
    // after a scene load, whose real time is what the load took, is not game
    // time to catch up on in a burst of fixed steps.
    void holdNextFrame() { holdNext_ = true; }

    float deltaTime_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float smoothDelta_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    int captureFrameRate_ = 0;
    double fixedFrameTime_ = 0.0;
    float fixedStep_ = 0.02f;
    int maxSteps_ = 8;
    double stepAccumulator_ = 0.0;
    float stepFraction_ = 0.0f;
    bool holdNext_ = false;
};

}  // namespace platform
