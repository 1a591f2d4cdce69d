#pragma once
// Seeded random numbers and two-dimensional Perlin noise.

#include <array>
#include <cstdint>
#include <random>

namespace platform {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

    // Uniform over the closed range [lo, hi].
    float range(float lo, float hi);
    // Uniform integer 0..n-1; 0 when n < 1.
    int index(int n);

  private:
    std::mt19937_64 engine_;
};

// Gradient noise over the plane with values in about 0..1, smooth, periodic
// every 256 units; the same for every run.
[[nodiscard]] float perlinNoise(float x, float y);

}  // namespace platform
