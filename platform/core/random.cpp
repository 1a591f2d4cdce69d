/*
 * Draws seeded random floats and integers, and computes repeatable two-dimensional gradient noise.
 * The two halves share no state: draws advance the engine of one Random object, while the noise
 * reads a table shuffled from its own fixed seed, so reseeding never alters it. A noise call
 * hashes the four corners of a grid cell through that table and blends their gradients.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace platform {

float Random::range(float lo, float hi) {
    // 2^24 + 1 equally likely steps so that both ends can come up.
    constexpr std::uint64_t kSteps = 1u << 24;
    // k runs from 0 to 2^24: range(2, 6) gives 2 for 0, 4 for 2^23 and 6 for 2^24.
    const std::uint64_t k = engine_() % (kSteps + 1);
    return lo + (hi - lo) * static_cast<float>(static_cast<double>(k) / kSteps);
}

int Random::index(int n) {
    if (n < 1) return 0;
    return static_cast<int>(engine_() % static_cast<std::uint64_t>(n));
}

namespace {

// A fixed shuffle of 0..255, repeated, so the noise is the same on every run.
struct Permutation {
    // Doubled because perlinNoise looks up p[xi] + yi + 1, at most 255 + 255 + 1 = 511.
    std::array<int, 512> p{};
    Permutation() {
        std::array<int, 256> base{};
        std::iota(base.begin(), base.end(), 0);
        std::mt19937 shuffle(0x5eed);
        for (int i = 255; i > 0; --i) std::swap(base[i], base[shuffle() % (i + 1)]);
        for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
    }
};

float fade(float t) {
    // Slope and curvature are zero at t = 0 and t = 1, so neighbouring cells join without a
    // crease.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}
float lerp(float a, float b, float t) {
    return a + t * (b - a);
}
float grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float perlinNoise(float x, float y) {
    static const Permutation kPermutation;  // immutable table, built once
    const auto& p = kPermutation.p;
    const float fx = std::floor(x), fy = std::floor(y);
    // Masking wraps negatives too: x = -0.25 floors to -1, giving column 255 and dx = 0.75.
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    const float dx = x - fx, dy = y - fy;
    const float u = fade(dx), v = fade(dy);
    const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    const int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float value = lerp(lerp(grad(aa, dx, dy), grad(ba, dx - 1, dy), u),
                             lerp(grad(ab, dx, dy - 1), grad(bb, dx - 1, dy - 1), u), v);
    // The raw value lies in about -1..1; map it to about 0..1.
    return std::clamp(0.5f + 0.5f * value, 0.0f, 1.0f);
}

}  // namespace platform
