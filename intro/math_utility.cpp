/*
 * Scales a power of t between two end values: from 0 to 8 with power 2, t = 0.5 gives 2.
 */
#include "intro/math_utility.h"

#include "platform/core/math.h"

namespace intro {

float MathUtility::ExponentialInterpolation(float initialValue, float finalValue,
                                            float exponentialGrowthPower, float t) {
    return (finalValue - initialValue) * platform::powerOf(t, exponentialGrowthPower) +
           initialValue;
}

}  // namespace intro
