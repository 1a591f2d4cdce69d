#pragma once
// Easing curves of the intro.

namespace intro {

struct MathUtility {
    MathUtility() = delete;

    // --- Design names: kept as the game's design spells them ---
    // (finalValue - initialValue) * t^exponentialGrowthPower + initialValue, in
    // single precision. t is not clamped: beyond 1 the curve extrapolates.
    static float ExponentialInterpolation(float initialValue, float finalValue,
                                          float exponentialGrowthPower, float t);
    // --- end of design names ---
};

}  // namespace intro
