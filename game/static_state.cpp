/*
 * Returns the game's class-wide state to its starting values: the static events lose their
 * handlers, and the hit counter, level index and last shown score go back to 0.
 */
#include "game/static_state.h"

#include "game/brick.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
#include "game/ui_manager.h"
#include "play/ball.h"
#include "play/collectable.h"

namespace game {

void resetStaticState() {
    play::Ball::OnBallDeath.clear();
    play::Ball::OnLightningBallEnable.clear();
    play::Ball::OnLightningBallDisable.clear();
    Brick::OnBrickDestruction.clear();
    BricksManager::OnLevelLoaded.clear();
    GameManager::OnLiveLost.clear();
    play::Collectable::OnCaught.clear();
    Brick::bricksHit = 0;
    BricksManager::globalLevel = 0;
    UIManager::GlobalScore = 0;
}

}  // namespace game
