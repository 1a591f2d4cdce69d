#pragma once
// The sound panel on the kept canvas: music controls and volume. Built
// hidden; the kept canvas's settings switch shows and hides it, its Close
// button and Escape hide it again.

#include "platform/core/world.h"

namespace app {

// Builds the panel under `canvas` and returns its root (inactive).
platform::GameObject& buildSoundPanel(platform::World& world, platform::GameObject& canvas);

}  // namespace app
