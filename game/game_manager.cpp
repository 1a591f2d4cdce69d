#include "game/game_manager.h"

#include "game/brick.h"
#include "game/bricks_manager.h"
#include "game/names.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "play/ball.h"
#include "play/balls_manager.h"

namespace game {

// The handlers are first added on the first frame, after those the scene's
// objects add when they are made (the HUD scores the last brick before the
// next level is laid out), and again whenever the manager is enabled later.
void GameManager::onStart() {
    Lives = AvailableLives;
    started_ = true;
    addHandlers();
}

void GameManager::onEnable() {
    if (started_) addHandlers();
}

void GameManager::addHandlers() {
    play::Ball::OnBallDeath.add(this, &GameManager::OnBallDeath);
    Brick::OnBrickDestruction.add(this, &GameManager::OnBrickDestruction);
}

void GameManager::onDisable() {
    play::Ball::OnBallDeath.remove(this, &GameManager::OnBallDeath);
    Brick::OnBrickDestruction.remove(this, &GameManager::OnBrickDestruction);
}

void GameManager::OnBallDeath(play::Ball&) {
    if (playOver_) return;
    if (!balls->Balls.empty()) return;
    Brick::bricksHit = 0;
    --Lives;
    if (Lives <= 0) {
        playOver_ = true;
        gameOverSCreen->setActive(true);
        startSequence(GameFin(), "GameFin");
        return;
    }
    OnLiveLost.raise(Lives);
    balls->ResetBalls();
    setGameStarted(false);
    bricks->LoadLevel(bricks->CurrentLevel);
}

void GameManager::OnBrickDestruction(Brick&) {
    // A bullet still flying when the game is lost cannot win it any more.
    if (playOver_) return;
    if (!bricks->RemainingBricks.empty()) return;
    balls->ResetBalls();
    setGameStarted(false);
    bricks->LoadNextLevel();
}

platform::Sequence GameManager::GameFin() {
    co_await platform::waitSeconds(kGameOverDelay);
    world().loadScene(menuScene);
}

void GameManager::ShowVictoryScreen() {
    playOver_ = true;
    victoryScene->setActive(true);
}

void GameManager::RestartGame() {
    world().loadScene(world().activeScene().buildIndex);
}

}  // namespace game
