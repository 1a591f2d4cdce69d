#pragma once
// Band-limited single-cycle waveforms, one table per octave range so that no
// harmonic of a played note reaches past the Nyquist frequency.

#include <functional>
#include <vector>

namespace sounds::synth {

class WaveTable {
  public:
    static constexpr int kSize = 2048;  // samples per cycle, a power of two

    // `harmonic(k)` is the amplitude of harmonic k (1 = the fundamental); the
    // richest table holds `maxHarmonics` of them, each further table half as
    // many. Tables are scaled so the richest peaks at 1.
    WaveTable(const std::function<float(int)>& harmonic, int maxHarmonics);

    // The richest table that stays alias-free at `hz`; kSize + 1 samples (the
    // last repeats the first, for interpolation).
    const float* forFrequency(float hz, int sampleRate) const;

  private:
    std::vector<std::vector<float>> levels_;
    std::vector<int> harmonics_;
};

// Reads a table at `phase` in 0..1 with linear interpolation.
inline float lookup(const float* table, double phase) {
    const double x = phase * WaveTable::kSize;
    const int i = static_cast<int>(x);
    const float t = static_cast<float>(x - i);
    return table[i] + t * (table[i + 1] - table[i]);
}

}  // namespace sounds::synth
