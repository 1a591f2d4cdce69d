/*
 * Builds the game scene for the player's own levels with options drawn from the editor's session,
 * and treats a missing session as a test-play. For a test-play it also adds a component that
 * watches the victory panel and, once that shows, waits and then loads the editor scene.
 */
#include "app/scenes/editor/own_levels_game.h"

#include "app/scenes/editor/editor_session.h"
#include "app/scenes/game/game_scene.h"
#include "game/game_manager.h"
#include "game/names.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence.h"

namespace app {
namespace {

// Leads a won test-play back to the editor, as the game-over panel does.
class BackAfterVictory : public platform::Component {
  public:
    platform::ObjectRef victoryPanel;

  protected:
    void onUpdate() override {
        // The flag holds the sequence to one start, since the panel stays active for many frames
        // while the wait runs.
        if (started_ || !victoryPanel || !victoryPanel->activeInHierarchy()) return;
        started_ = true;
        startSequence(back(), "BackAfterVictory");
    }

  private:
    platform::Sequence back() {
        co_await platform::waitSeconds(game::GameManager::kGameOverDelay);
        world().loadScene(game::scene::kEditor);
    }
    bool started_ = false;
};

}  // namespace

void buildOwnLevelsGame(platform::World& world) {
    const EditorSession* session = findEditorSession(world);
    const bool testPlay = !session || session->run != EditorSession::Run::Set;
    GameSceneOptions options;
    options.ownLevels = OwnLevelsGame{
        .levelsResource = EditorSession::kRunLevels,
        .backScene = game::scene::kEditor,
        .backCaption = testPlay ? "BACK TO EDITOR" : "MY LEVELS",
        .gameOverLine =
            testPlay ? "Back to the editor in a moment" : "Back to your levels in a moment",
        .bestScoreKey = testPlay || !session ? std::string() : session->setBestKey,
    };
    buildGameScene(world, options);
    if (testPlay) {
        // buildGameScene must have run first: front() needs an active GameManager to exist, and
        // the victory panel is read from it.
        auto* manager = world.findActiveComponents<game::GameManager>().front();
        world.createObject("BackAfterVictory").addComponent<BackAfterVictory>().victoryPanel =
            manager->victoryScene;
    }
}

}  // namespace app
