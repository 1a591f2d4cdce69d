/*
 * Places the intro's camera on the z axis by aspect while it has no parent, and only turns it
 * toward the origin once it has one.
 */
#include "app/scenes/intro/intro_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace app {

platform::Vec3 introCameraPosition(float aspect, float fieldOfViewDegrees) {
    namespace c = intro_camera;
    const float halfTan = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    // At 60 degrees and aspect 0.5 this is 75 / (0.577 * 0.5), about 260, so z is about 250. At
    // 16:9 it is about 73 and the 210 minimum wins.
    const float widthFit = c::kHalfWidth / (halfTan * std::max(aspect, 0.1f));
    const float z = std::max(c::kTitleDepth + widthFit, c::kMinimumZ);
    return {0.0f, c::kCentreY, z};
}

void IntroCameraFraming::frame() {
    if (transform().parent()) {
        faceTheCloud();
        return;
    }
    const auto* camera = gameObject().getComponent<platform::Camera>();
    if (!camera) return;
    transform().setPosition(introCameraPosition(camera->presentationAspect(), camera->fieldOfView));
}

void IntroCameraFraming::faceTheCloud() {
    const platform::Vec3 at = transform().position();
    const float distance = glm::length(at);
    // Also keeps the division below away from a zero distance.
    if (distance < holdRadius) return;
    const platform::Vec3 toCentre = -at / distance;
    // Looking straight up or down the heading's up is ill defined: hold.
    if (std::abs(toCentre.y) > 0.99f) return;
    const platform::Quat facing = glm::quatLookAt(toCentre, platform::Vec3(0.0f, 1.0f, 0.0f));
    // The exponential makes the turn independent of frame rate: two half frames turn as far as one
    // whole one.
    const float step = 1.0f - std::exp(-turnRate * world().clock().deltaTime());
    transform().setRotation(glm::slerp(transform().rotation(), facing, step));
}

}  // namespace app
