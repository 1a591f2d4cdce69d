/*
 * Builds a waveform by adding up sine harmonics, once per level with half as many harmonics each
 * time, and later picks the level that suits a note's frequency.
 */
#include "assets/sounds/synth/wavetable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds::synth {

WaveTable::WaveTable(const std::function<float(int)>& harmonic, int maxHarmonics) {
    constexpr int kMask = kSize - 1;
    std::vector<float> sine(kSize);
    for (int i = 0; i < kSize; ++i)
        sine[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
    float scale = 0.0f;
    for (int n = std::max(1, maxHarmonics); n >= 1; n /= 2) {
        std::vector<float> table(kSize + 1, 0.0f);
        for (int k = 1; k <= n; ++k) {
            const float a = harmonic(k);
            if (a == 0.0f) continue;
            // sin(2πkn/N) is an entry of the one sine table: exact and cheap.
            for (int i = 0; i < kSize; ++i) table[i] += a * sine[(k * i) & kMask];
        }
        // Set on the first, richest pass and reused, so the poorer tables keep their relative
        // loudness.
        if (scale == 0.0f) {
            float peak = 0.0f;
            for (float v : table) peak = std::max(peak, std::abs(v));
            scale = peak > 0.0f ? 1.0f / peak : 1.0f;
        }
        for (float& v : table) v *= scale;
        table[kSize] = table[0];
        levels_.push_back(std::move(table));
        harmonics_.push_back(n);
    }
}

const float* WaveTable::forFrequency(float hz, int sampleRate) const {
    const float limit = 0.45f * static_cast<float>(sampleRate);
    // Levels run from richest to poorest, so the first fit is the best. At 48 kHz the limit is
    // 21600 Hz: for 440 Hz, 64 harmonics reach 28160 and fail, 32 reach 14080 and pass.
    for (std::size_t i = 0; i < levels_.size(); ++i)
        if (static_cast<float>(harmonics_[i]) * hz < limit) return levels_[i].data();
    return levels_.back().data();
}

}  // namespace sounds::synth
