#pragma once
// The in-game HUD: score, best score, lives, level and the target line. It
// learns everything from the game's events. A beaten best score shows at
// once and is stored under "HighScores" at the moments that end a stretch of
// play: a life lost, a level cleared, the game's end, a pause (the window's
// focus lost too) and the scene's end (the menu, a restart, quit, a signal).
// So no brick broken in play waits on a synced write, and a copy killed
// outright loses at most the points since the last of those moments.

#include <string>

#include "game/static_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class TextLabel;
}

namespace game {

class Brick;
class BricksManager;
class GameManager;

class UIManager : public platform::Component {
  public:
    UIManager() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    platform::Ref<platform::TextLabel> Target;
    platform::Ref<platform::TextLabel> ScoreText;
    platform::Ref<platform::TextLabel> hiScoreTxt;
    platform::Ref<platform::TextLabel> LivesText;
    platform::Ref<platform::TextLabel> levelText;
    int Score = 0;
    int hiScore = 0;
    // The score as last shown; outlives the scene (the high-score entry reads it).
    static constexpr int& GlobalScore = classState.globalScore;
    // --- end of design names ---

    // Where the lives and the layout's size are read; wired by the scene.
    platform::Ref<GameManager> referee;
    platform::Ref<BricksManager> bricks;

    static constexpr const char* kHighScoresKey = "HighScores";
    // The settings store's key of the best score shown and kept: the game's
    // best, a set of the player's own levels' best, or none (empty: a
    // test-play keeps no best).
    std::string bestScoreKey = kHighScoresKey;
    static constexpr int kPointsPerBrick = 10;

    // Makes the best score durable now when this game has raised it since it
    // was last stored, in one conditional write: a better one stored
    // meanwhile by another copy of the game stays. False when the store
    // refused it (it is tried again at the next moment).
    bool StoreBest();

  protected:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    void OnBrickDestruction(Brick&);
    void OnLevelLoaded();
    void OnLiveLost(int remainingLives);
    void UpdateScoreText(int increment);
    void UpdateRemainingBricksText();
    // --- end of design names ---

    bool bestUnstored_ = false;
};

}  // namespace game
