#include "game/ui_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/brick.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
#include "game/hud_text.h"
#include "platform/core/live_instance.h"
#include "platform/core/world.h"
#include "platform/render/ui/text_label.h"

namespace game {

void UIManager::onCreate() {
    Brick::OnBrickDestruction.add(this, &UIManager::OnBrickDestruction);
    BricksManager::OnLevelLoaded.add(this, &UIManager::OnLevelLoaded);
    GameManager::OnLiveLost.add(this, &UIManager::OnLiveLost);
}

void UIManager::onDisable() {
    Brick::OnBrickDestruction.remove(this, &UIManager::OnBrickDestruction);
    BricksManager::OnLevelLoaded.remove(this, &UIManager::OnLevelLoaded);
    GameManager::OnLiveLost.remove(this, &UIManager::OnLiveLost);
}

void UIManager::onStart() {
    hiScore = static_cast<int>(world().settings().getInt(kHighScoresKey));
    hiScoreTxt->setText(hud::hiScoreLine(hiScore));
    LivesText->setText(
        hud::livesLine(platform::liveInstance<GameManager>("GameManager").AvailableLives));
}

void UIManager::OnLiveLost(int remainingLives) {
    LivesText->setText(hud::livesLine(remainingLives));
}

void UIManager::OnLevelLoaded() {
    levelText->setText(hud::levelLine(BricksManager::globalLevel + 1));
    UpdateRemainingBricksText();
    UpdateScoreText(0);
}

void UIManager::OnBrickDestruction(Brick&) {
    UpdateRemainingBricksText();
    UpdateScoreText(kPointsPerBrick);
}

void UIManager::UpdateRemainingBricksText() {
    Target->setText(
        hud::targetLine(Brick::bricksHit,
                        platform::liveInstance<BricksManager>("BricksManager").InitialBricksCount));
}

void UIManager::UpdateScoreText(int increment) {
    Score += increment;
    if (Score > hiScore) {
        // Another copy of the game may have stored a better score since this
        // one read it: a best score is never replaced by a lower one.
        const std::int64_t stored = world().settings().getInt(kHighScoresKey);
        if (stored >= Score) {
            hiScore = static_cast<int>(std::min<std::int64_t>(stored, INT_MAX));
        } else {
            hiScore = Score;
            world().settings().setInt(kHighScoresKey, hiScore);
        }
    }
    ScoreText->setText(hud::scoreLine(Score));
    hiScoreTxt->setText(hud::hiScoreLine(hiScore));
    GlobalScore = Score;
}

}  // namespace game
