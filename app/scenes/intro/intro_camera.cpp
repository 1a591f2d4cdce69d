#include "app/scenes/intro/intro_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace app {

platform::Vec3 introCameraPosition(float aspect, float fieldOfViewDegrees) {
    namespace c = intro_camera;
    const float halfTan = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    const float widthFit = c::kHalfWidth / (halfTan * std::max(aspect, 0.1f));
    const float z = std::max(c::kTitleDepth + widthFit, c::kMinimumZ);
    return {0.0f, c::kCentreY, z};
}

void IntroCameraFraming::frame() {
    if (transform().parent()) return;
    const auto* camera = gameObject().getComponent<platform::Camera>();
    if (!camera) return;
    transform().setPosition(introCameraPosition(camera->aspect(), camera->fieldOfView));
}

}  // namespace app
