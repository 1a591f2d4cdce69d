#pragma once
// Assembly of the game's scenes into the world's registry.

#include "app/options.h"
#include "platform/core/world.h"

namespace app {

// Registers every scene of the build, in build order.
void registerScenes(platform::World& world, const Options& options);
// The scene the program starts with when --scene is not given.
const char* defaultFirstScene();

}  // namespace app
