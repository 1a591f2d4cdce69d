// The game's sound effects, rendered once into memory. Each starts from
// silence and ends in silence: a short fade-in and fade-out frame every one.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "assets/sounds/game_sounds.h"
#include "assets/sounds/synth/effect.h"

namespace sounds {

using detail::effect;
using detail::kRate;
using detail::kTwoPi;
using detail::Noise;

platform::AudioClip brickBreak() {
    // A glass-like ping: a high fundamental, its octave, and an inharmonic
    // partial that fades first, the way struck glass sounds.
    return effect("ping", 0.4, 0.0015, 0.08, 0.0f, [](double t) {
        const double f = 1318.5;  // E6
        return 0.42 * std::sin(kTwoPi * f * t) * std::exp(-t / 0.1) +
               0.12 * std::sin(kTwoPi * 2.0 * f * t) * std::exp(-t / 0.05) +
               0.10 * std::sin(kTwoPi * 2.76 * f * t) * std::exp(-t / 0.025);
    });
}

platform::AudioClip paddleHit() {
    // A round knock: a sine that drops a little in pitch, with a soft thump under it.
    double phase = 0.0;
    return effect("paddle", 0.2, 0.001, 0.05, 0.0f, [phase](double t) mutable {
        const double f = 392.0 * (1.0 + 0.25 * std::exp(-t / 0.012));
        phase += f / kRate;
        const double tone = std::sin(kTwoPi * phase) + 0.2 * std::sin(2.0 * kTwoPi * phase);
        const double thump = std::sin(kTwoPi * 110.0 * t) * std::exp(-t / 0.03);
        return 0.4 * tone * std::exp(-t / 0.055) + 0.25 * thump;
    });
}

platform::AudioClip gunVolley() {
    // Two quick zaps, one from each barrel: a falling tone over a puff of noise.
    constexpr double kSecondShot = 0.07;
    auto zap = [](double t, double& phase, Noise& noise, double& smoothed) {
        if (t < 0.0) return 0.0;
        const double f = 350.0 + 850.0 * std::exp(-t / 0.04);
        phase += f / kRate;
        const double p = kTwoPi * phase;
        const double tone = std::sin(p) + std::sin(3.0 * p) / 3.0 + std::sin(5.0 * p) / 5.0;
        const double n = noise.next();
        const double hiss = n - smoothed;  // the high part of the noise
        smoothed += 0.3 * (n - smoothed);
        const double attack = std::min(1.0, t / 0.001);
        return attack * (0.22 * tone * std::exp(-t / 0.05) + 0.25 * hiss * std::exp(-t / 0.012));
    };
    const int frames = static_cast<int>(0.3 * kRate);
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    double phaseA = 0.0, phaseB = 0.0, smoothA = 0.0, smoothB = 0.0;
    Noise noiseA, noiseB;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double fromEnd = static_cast<double>(frames - 1 - i) / kRate;
        const double edge =
            fromEnd < 0.06 ? 0.5 - 0.5 * std::cos(std::numbers::pi * fromEnd / 0.06) : 1.0;
        const double a = zap(t, phaseA, noiseA, smoothA) * edge;
        const double b = zap(t - kSecondShot, phaseB, noiseB, smoothB) * edge;
        stereo[2 * i] = static_cast<float>(0.85 * a + 0.35 * b);
        stereo[2 * i + 1] = static_cast<float>(0.35 * a + 0.85 * b);
    }
    return platform::AudioClip::fromSamples("volley", kRate, 2, std::move(stereo));
}

platform::AudioClip menuClick() {
    // A short, clean tick with a little body.
    return effect("click", 0.06, 0.0005, 0.02, 0.0f, [](double t) {
        return 0.35 * std::sin(kTwoPi * 2200.0 * t) * std::exp(-t / 0.008) +
               0.25 * std::sin(kTwoPi * 740.0 * t) * std::exp(-t / 0.014);
    });
}

}  // namespace sounds
