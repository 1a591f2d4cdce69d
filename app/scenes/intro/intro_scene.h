#pragma once
// The scene "Intro", the game's opening: the particle title sequence to its
// own music, with a hint that any key, click or touch goes on to the menu.

#include "platform/core/world.h"

namespace app {

void buildIntroScene(platform::World& world);

}  // namespace app
