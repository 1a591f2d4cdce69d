#pragma once
// The limiter on the master mix: sources are summed without headroom, so a
// few loud effects at once would go past full scale and clip. Below the
// ceiling the mix passes untouched; a louder frame lowers the gain at once to
// bring it to the ceiling, and the gain recovers smoothly afterwards, so
// peaks never clip and a single source at a normal level never pumps.

#include <span>

namespace platform::detail {

class MasterLimiter {
  public:
    // The highest level that leaves the limiter, a little under full scale.
    static constexpr float kCeiling = 0.95f;
    // Seconds for the gain to recover most of the way (1/e of what is left).
    static constexpr float kReleaseSeconds = 0.12f;

    explicit MasterLimiter(int sampleRate);

    // Limits interleaved stereo frames in place.
    void process(std::span<float> stereo);
    [[nodiscard]] float gain() const { return gain_; }

  private:
    float release_;
    float gain_ = 1.0f;
};

}  // namespace platform::detail
