#pragma once
// The scene "Game": a portrait playfield with walls, the paddle, the ball,
// brick and power-up templates, the game's managers and its HUD.

#include "platform/core/world.h"

namespace app {

struct GameSceneOptions {
    // The game plays itself (attract mode, soak runs, benchmarks).
    bool autoplay = false;
    // Index of the level of the level file that the scene starts with.
    int startLevel = 0;
};

void buildGameScene(platform::World& world, const GameSceneOptions& options);
// Starts making the scene's looks and sounds (and its panels') on worker
// threads, so that building it later finds them ready.
void prepareGameLooks(platform::World& world);

}  // namespace app
