#pragma once
// The playfield's camera and colours, shared by the game and by the editor,
// which shows the same field.

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace app {

// Beyond the field and behind the bricks.
inline const platform::Rgba kFieldBackground{0.03f, 0.035f, 0.08f, 1.0f};
inline const platform::Rgba kWallColor{0.1f, 0.13f, 0.25f, 1.0f};

// The scene's main camera: orthographic over the field's height, filling the
// window with the background beyond the field.
platform::Camera& addFieldCamera(platform::World& world);

}  // namespace app
