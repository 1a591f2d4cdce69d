/*
 * Works out where a camera draws and the matrices that lead from world space through eye space to
 * target pixels and back. The drawn rectangle gives the aspect unless one was set, the aspect
 * shapes the automatic projection, and the pixel conversions use the same rectangle again. Custom
 * projections take precedence until they are reset. Matrices are built anew on each call, so a
 * changed lens field counts at once.
 */
#include "platform/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"

namespace platform {

void Camera::setSkyMaterial(Material m) {
    sky_ = std::move(m);
    hasSky_ = true;
}

PixelRect Camera::targetRect() const {
    if (target_) return {0, 0, target_.width(), target_.height()};
    const ScreenInfo& s = world().screen();
    if (screenArea_.width > 0 && screenArea_.height > 0 && !fillWindow) return screenArea_;
    return {0, 0, s.width, s.height};
}

// With a presentation area 720 pixels high in a window 1080 high the result is 1.5.
float Camera::heightGrowth() const {
    if (target_ || !fillWindow || screenArea_.height <= 0) return 1.0f;
    return static_cast<float>(targetRect().height) / static_cast<float>(screenArea_.height);
}

int Camera::pixelWidth() const {
    return targetRect().width;
}
int Camera::pixelHeight() const {
    return targetRect().height;
}
PixelRect Camera::pixelRect() const {
    return targetRect();
}

float Camera::aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    const PixelRect r = targetRect();
    return r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
}

float Camera::presentationAspect() const {
    if (target_ || !fillWindow || aspect_ > 0.0f || screenArea_.height <= 0) return aspect();
    return static_cast<float>(screenArea_.width) / static_cast<float>(screenArea_.height);
}

Mat4 Camera::automaticProjection() const {
    const float a = aspect();
    const float growth = heightGrowth();
    if (orthographic) {
        const float h = orthographicSize * growth;
        return glm::ortho(-h * a, h * a, -h, h, nearClip, farClip);
    }
    // The visible height grows with the tangent of the half angle, not with the angle itself. For
    // 60 degrees and a growth of 1.5 the tangent goes from 0.577 to 0.866, which gives a field of
    // view of about 81.8 degrees, not 90.
    const float halfTan = std::tan(glm::radians(fieldOfView) * 0.5f) * growth;
    return glm::perspective(2.0f * std::atan(halfTan), a, nearClip, farClip);
}

Mat4 Camera::projection() const {
    return customProjection_ ? projection_ : automaticProjection();
}

void Camera::setProjection(const Mat4& projection) {
    projection_ = projection;
    customProjection_ = true;
}

void Camera::resetProjection() {
    customProjection_ = false;
    customNonJittered_ = false;
}

Mat4 Camera::nonJitteredProjection() const {
    return customNonJittered_ ? nonJittered_ : projection();
}

void Camera::setNonJitteredProjection(const Mat4& projection) {
    nonJittered_ = projection;
    customNonJittered_ = true;
}

Mat4 Camera::view() const {
    // Position comes from the drawn matrix, rotation from the Transform, so no scale gets into the
    // view.
    const Mat4 drawn = transform().drawMatrix();
    const Vec3 position(drawn[3]);
    const Mat4 placement =
        glm::translate(Mat4(1.0f), position) * glm::mat4_cast(transform().rotation());
    return glm::inverse(placement);
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Vec4 eye = view() * Vec4(world, 1.0f);
    const Vec4 clip = projection() * eye;
    // Under a perspective projection w is zero for a point in the camera's own plane; dividing by
    // 1 instead keeps the result finite.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const Vec3 ndc = Vec3(clip) / w;
    const PixelRect r = targetRect();
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, -eye.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    const PixelRect r = targetRect();
    const float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    const float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    const Mat4 inverseProjection = glm::inverse(projection());
    Vec4 nearEye = inverseProjection * Vec4(nx, ny, -1.0f, 1.0f);
    Vec4 farEye = inverseProjection * Vec4(nx, ny, 1.0f, 1.0f);
    nearEye /= nearEye.w;
    farEye /= farEye.w;
    // Along the ray from the near to the far plane, the point at eye depth -z.
    const float span = farEye.z - nearEye.z;
    // Eye depth is negative in front of the camera. With planes at 0.3 and 1000, a screen.z of 10
    // gives t = (-10 + 0.3) / (-1000 + 0.3), about 0.0097.
    const float t = span != 0.0f ? (-screen.z - nearEye.z) / span : 0.0f;
    const Vec4 eye = nearEye + (farEye - nearEye) * t;
    return Vec3(glm::inverse(view()) * Vec4(Vec3(eye), 1.0f));
}

void Camera::renderNow() {
    if (Renderer* r = world().module<Renderer>()) r->renderCamera(world(), *this);
}

}  // namespace platform
