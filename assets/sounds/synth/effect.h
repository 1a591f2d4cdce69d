#pragma once
// Building blocks of the short sound effects: a mono shape rendered into a
// stereo clip with soft edges, and a seeded noise source.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sounds::detail {

inline constexpr int kRate = 48000;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A mono sound rendered by `sample(t)`, faded in over `fadeIn` and out over
// the last `fadeOut` seconds with raised-cosine edges, placed in stereo.
template <class F>
platform::AudioClip effect(std::string name, double length, double fadeIn, double fadeOut,
                           float pan, F&& sample) {
    const int frames = static_cast<int>(length * kRate);
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    const auto angle = (pan + 1.0) * std::numbers::pi / 4;
    const double left = std::cos(angle) * std::numbers::sqrt2;
    const double right = std::sin(angle) * std::numbers::sqrt2;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double fromEnd = static_cast<double>(frames - 1 - i) / kRate;
        double edge = 1.0;
        if (t < fadeIn) edge *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / fadeIn);
        if (fromEnd < fadeOut) edge *= 0.5 - 0.5 * std::cos(std::numbers::pi * fromEnd / fadeOut);
        const double v = sample(t) * edge;
        stereo[2 * i] = static_cast<float>(v * left);
        stereo[2 * i + 1] = static_cast<float>(v * right);
    }
    return platform::AudioClip::fromSamples(std::move(name), kRate, 2, std::move(stereo));
}

// Seeded white noise in -1..1, for the transients.
class Noise {
  public:
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

  private:
    unsigned long long state_ = 0x2545f4914f6cdd1dULL;
};

}  // namespace sounds::detail
