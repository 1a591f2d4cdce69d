#pragma once
// The scene "Game": a portrait playfield with walls, the paddle, the ball,
// brick and power-up templates, the game's managers and its HUD.

#include <optional>
#include <string>

#include "platform/core/world.h"

namespace app {

// A game of the player's own levels (a test-play of one, or a set): its
// panels and pause lead back to the scene that started it, and it never
// enters the high-score table.
struct OwnLevelsGame {
    // The text resource holding the levels, in the level file's grammar.
    std::string levelsResource;
    const char* backScene = nullptr;
    // The caption of the way back ("BACK TO EDITOR") and the game-over
    // panel's line about it.
    const char* backCaption = nullptr;
    const char* gameOverLine = nullptr;
    // The settings store's key of its best score; empty keeps none.
    std::string bestScoreKey;
};

struct GameSceneOptions {
    // The game plays itself (attract mode, soak runs, benchmarks).
    bool autoplay = false;
    // Index of the level of the level file that the scene starts with.
    int startLevel = 0;
    // Unset: the game of the packaged levels.
    std::optional<OwnLevelsGame> ownLevels = std::nullopt;
};

void buildGameScene(platform::World& world, const GameSceneOptions& options);
// Starts making the scene's looks and sounds (and its panels') on worker
// threads, so that building it later finds them ready.
void prepareGameLooks(platform::World& world);

}  // namespace app
