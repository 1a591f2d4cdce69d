#pragma once
// Framing of the intro's perspective camera: far enough back that the widest
// title (about 135 units, at depths 0 and -9.4) fits across the screen with
// a margin, and that the twin galaxy (which swings up to z = 105) stays in
// front of the lens. A portrait phone is limited by its width, a landscape
// window only by the galaxy.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace app {

namespace intro_camera {
inline constexpr float kFieldOfView = 60.0f;  // vertical, degrees
// Half of the width kept in view at the titles' depth, margin included.
inline constexpr float kHalfWidth = 75.0f;
// Depth of the farther titles.
inline constexpr float kTitleDepth = -9.4f;
// The camera never comes closer to the origin than this.
inline constexpr float kMinimumZ = 210.0f;
// The titles' block is centred a little below y = 0.
inline constexpr float kCentreY = -0.5f;
}  // namespace intro_camera

// Where the intro's camera stands for a view of this aspect (width / height)
// and vertical field of view, looking along -z.
[[nodiscard]] platform::Vec3 introCameraPosition(float aspect, float fieldOfViewDegrees);

// Keeps the camera of its object framed for the current aspect while the
// camera stands alone. Once it rides a particle of the intro (it has a
// parent), the ride decides where it goes and the camera turns smoothly to
// keep the middle of the cloud in view, as the particle swings through it.
class IntroCameraFraming : public platform::Component {
  public:
    // How quickly the riding camera turns toward the origin, per second.
    float turnRate = 1.2f;
    // Closer to the origin than this the camera holds its heading.
    float holdRadius = 8.0f;

  protected:
    void onStart() override { frame(); }
    void onLateUpdate() override { frame(); }

  private:
    void frame();
    void faceTheCloud();
};

}  // namespace app
