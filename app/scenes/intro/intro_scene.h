#pragma once
// The intro scene: the title over a dark sky until the player presses any key
// or mouse button, which goes on to the menu.

#include "platform/core/world.h"

namespace app {

void buildIntroScene(platform::World& world);

}  // namespace app
