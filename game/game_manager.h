#pragma once
// The referee of one game: lives, lost balls, cleared levels, the game-over
// and victory panels, the way back to "Menu" and the restart.

#include "game/names.h"
#include "game/static_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/core/singleton.h"

namespace play {
class Ball;
class BallsManager;
}  // namespace play

namespace game {

class Brick;
class BricksManager;

class GameManager : public platform::Component, public platform::Singleton<GameManager> {
  public:
    GameManager() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    // True from the launch until the balls are next reset; written only
    // through setGameStarted().
    const bool& isGAmeStarted = gameStarted_;
    int AvailableLives = 3;
    int Lives = 0;
    // Panels, inactive until the game is lost or the last level is cleared.
    platform::ObjectRef gameOverSCreen;
    platform::ObjectRef victoryScene;
    // Raised with the lives left when a life is lost and at least one remains.
    static constexpr platform::Event<int>& OnLiveLost = classState.onLiveLost;

    void ShowVictoryScreen();
    // Starts the game scene again, as a fresh scene.
    void RestartGame();
    // --- end of design names ---

    // The managers it directs, wired by the scene.
    platform::Ref<play::BallsManager> balls;
    platform::Ref<BricksManager> bricks;

    // Where the game-over panel leads: "Menu", or the scene that started a
    // game of the player's own levels.
    const char* menuScene = scene::kMenu;
    // Seconds from the game-over panel to the return to "Menu".
    static constexpr double kGameOverDelay = 3.0;

    // True once the game-over or the victory panel shows: from then on play
    // stands still (no launch, no lost lives, no cleared levels).
    [[nodiscard]] bool isPlayOver() const { return playOver_; }
    // isPlayOver() of the live game manager; false when there is none.
    static bool playIsOver() {
        const GameManager* referee = Instance();
        return referee && referee->isPlayOver();
    }
    // The launch sets it, the reset of the balls clears it.
    void setGameStarted(bool started) { gameStarted_ = started; }

  protected:
    void onCreate() override { claimSingleton(this); }
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { releaseSingleton(this); }

  private:
    // --- Design names: kept as the game's design spells them ---
    void OnBallDeath(play::Ball&);
    void OnBrickDestruction(Brick&);
    platform::Sequence GameFin();
    // --- end of design names ---

    void addHandlers();

    bool started_ = false;
    bool gameStarted_ = false;
    bool playOver_ = false;
};

}  // namespace game
