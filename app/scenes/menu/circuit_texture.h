#pragma once
// The menu backdrop's repeating circuit pattern: thin traces with right-angle
// bends and round pads on a clear ground, tiling seamlessly in both axes.

#include "platform/render/image.h"

namespace app {

[[nodiscard]] platform::Image circuitTexture(int size = 256);

}  // namespace app
