#pragma once
// The game scene's user interface: the HUD with its five texts, and the
// game-over and victory panels with their restart and menu buttons.

#include <string>

#include "app/scenes/game/game_templates.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform
namespace game {
class GameManager;
class UIManager;
}  // namespace game

namespace app {

class LaunchHint;

struct GameHud {
    platform::ObjectRef gameOverPanel;
    platform::ObjectRef victoryPanel;
    platform::Ref<platform::Button> gameOverRestart;
    platform::Ref<platform::Button> victoryRestart;
    // Their actions are the scene's to set (the pause controller's way to the menu).
    platform::Ref<platform::Button> gameOverMenu;
    platform::Ref<platform::Button> victoryMenu;
    platform::Ref<game::UIManager> hud;
    // Its paddle is the scene's to wire.
    platform::Ref<LaunchHint> launchHint;
    // Says what follows a lost ball; hidden until then (LostBallCue).
    platform::Ref<platform::TextLabel> lostBallBanner;
    // The game-over panel's line about what comes next.
    platform::Ref<platform::TextLabel> gameOverLine;
};

// Builds the canvas with the HUD (a UIManager wired to its labels), the
// launch hint, the level and lost-ball banners and both panels, inactive; the restart
// buttons call `gameManager.RestartGame()`, and either panel showing makes
// the best score (kept under `bestScoreKey`, none when empty) durable.
GameHud buildGameHud(platform::World& world, game::GameManager& gameManager, const GameLooks& looks,
                     const std::string& bestScoreKey);
// Starts making the HUD's and panels' boxes on worker threads.
void prepareHudLooks(platform::World& world);

}  // namespace app
