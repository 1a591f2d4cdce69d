#include "app/scenes.h"

#include "app/in_browser.h"
#include "app/scenes/editor/editor_scene.h"
#include "app/scenes/editor/own_levels_game.h"
#include "app/scenes/game/game_scene.h"
#include "app/scenes/intro/intro_scene.h"
#include "app/scenes/menu/made_looks.h"
#include "app/scenes/menu/menu_scene.h"
#include "app/scenes/start/start_scene.h"
#include "game/names.h"

namespace app {

namespace {
// Where the level switcher's scenes start in the packaged level file: the
// 5th and the 9th level, so a player can skip ahead.
constexpr int kLevel1Start = 4;
constexpr int kLevel2Start = 8;
}  // namespace

void registerScenes(platform::World& world, const Options& options) {
    // Build order is fixed: "Intro" is index 0, the first scene of a run.
    world.scenes().add(game::scene::kIntro, [](platform::World& w) { buildIntroScene(w); });
    world.scenes().add(game::scene::kMenu, [](platform::World& w) { buildMenuScene(w); });
    const auto gameScene = [autoplay = options.autoplay](int startLevel) {
        GameSceneOptions game;
        game.autoplay = autoplay;
        game.startLevel = startLevel;
        return [game](platform::World& w) { buildGameScene(w, game); };
    };
    world.scenes().add(game::scene::kGame, gameScene(0));
    world.scenes().add(game::scene::kLevel1, gameScene(kLevel1Start));
    world.scenes().add(game::scene::kLevel2, gameScene(kLevel2Start));
    // Last, so that the others keep their indices: the web page's first scene.
    world.scenes().add(game::scene::kStart, [](platform::World& w) { buildStartScene(w); });
    // The player's own levels, after the scenes of the first builds.
    world.scenes().add(game::scene::kEditor, [](platform::World& w) { buildEditorScene(w); });
    world.scenes().add(game::scene::kOwnLevels, [](platform::World& w) { buildOwnLevelsGame(w); });
}

void prepareSceneLooks(platform::World& world) {
    made_looks::prepareMenuLooks(world);
    prepareGameLooks(world);
    prepareEditorLooks(world);
}

const char* levelCodeFirstScene() {
    return kInBrowser ? game::scene::kStart : game::scene::kEditor;
}

const char* defaultFirstScene() {
    return kInBrowser ? game::scene::kStart : game::scene::kIntro;
}

}  // namespace app
