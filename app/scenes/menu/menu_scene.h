#pragma once
// The scene "Menu": a title over a turning sky, a scrolling circuit pattern
// and slowly spinning rings; buttons Play, Levels, Settings, High scores and
// Quit, with the levels and high-score panels on the menu's own canvas and
// the sound panel on the kept canvas.

#include "platform/core/world.h"

namespace app {

void buildMenuScene(platform::World& world);

}  // namespace app
