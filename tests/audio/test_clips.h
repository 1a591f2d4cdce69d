#pragma once
// Clips with known samples, so tests can tell exactly what was mixed.

#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"

namespace audio_test {

// A constant level on both channels for `seconds`.
inline platform::AudioClip constantClip(float level, double seconds, const char* name = "tone") {
    const auto frames = static_cast<std::size_t>(seconds * platform::Audio::kSampleRate);
    return platform::AudioClip::fromSamples(name, platform::Audio::kSampleRate, 2,
                                            std::vector<float>(frames * 2, level));
}

// Left channel counts frames (frame i reads i / 65536), right is its negative.
inline platform::AudioClip rampClip(double seconds, int rate = platform::Audio::kSampleRate) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> s(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        s[2 * i] = static_cast<float>(i) / 65536.0f;
        s[2 * i + 1] = -s[2 * i];
    }
    return platform::AudioClip::fromSamples("ramp", rate, 2, std::move(s));
}

}  // namespace audio_test
