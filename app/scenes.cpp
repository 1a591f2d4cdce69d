#include "app/scenes.h"

#include "app/scenes/game/game_scene.h"

namespace app {

void registerScenes(platform::World& world, const Options& options) {
    const GameSceneOptions game{.autoplay = options.autoplay};
    world.scenes().add("Game", [game](platform::World& w) { buildGameScene(w, game); });
}

const char* defaultFirstScene() {
    return "Game";
}

}  // namespace app
