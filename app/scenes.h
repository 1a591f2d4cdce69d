#pragma once
// Assembly of the game's scenes into the world's registry.

#include "app/options.h"
#include "platform/core/world.h"

namespace app {

// Registers every scene of the build, in build order.
void registerScenes(platform::World& world, const Options& options);
// Starts making the generated looks, sounds and music of every scene on
// worker threads, behind the scene that plays meanwhile (the intro), so that
// no later scene load has to make them.
void prepareSceneLooks(platform::World& world);
// The scene the program starts with when --scene is not given.
[[nodiscard]] const char* defaultFirstScene();
// The same with a shared level to play (--level): the editor, which plays
// it; on a page the start screen, whose tap then leads there.
[[nodiscard]] const char* levelCodeFirstScene();

}  // namespace app
