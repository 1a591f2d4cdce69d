#include "app/scenes.h"

namespace app {

void registerScenes(platform::World& world, const Options&) {
    // Until the game scene lands, "Game" is an empty stage.
    world.scenes().add("Game", [](platform::World& w) { w.createObject("Stage"); });
}

const char* defaultFirstScene() { return "Game"; }

}  // namespace app
