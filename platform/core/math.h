#pragma once
// Shared value types of the engine: vectors, rotations, matrices and colours.

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

[[nodiscard]] inline Quat identityRotation() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Colour as four floats in 0..1.
struct Rgba {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Single-precision remainder with the sign of the dividend (C's fmodf).
[[nodiscard]] inline float remainderOf(float value, float divisor) {
    return std::fmod(value, divisor);
}
// Single-precision power.
[[nodiscard]] inline float powerOf(float base, float exponent) {
    return std::pow(base, exponent);
}

}  // namespace platform
