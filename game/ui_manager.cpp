/*
 * Keeps the HUD labels in step with the game while the component is enabled. A broken brick adds
 * points, and a score above the best raises the best in memory and marks it unstored. The write to
 * the settings store waits for a lost life, a level load or disabling, all through StoreBest.
 */
#include "game/ui_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/brick.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
#include "game/hud_text.h"
#include "platform/core/world.h"
#include "platform/ui/text_label.h"

namespace game {

void UIManager::onEnable() {
    Brick::OnBrickDestruction.add(this, &UIManager::OnBrickDestruction);
    BricksManager::OnLevelLoaded.add(this, &UIManager::OnLevelLoaded);
    GameManager::OnLiveLost.add(this, &UIManager::OnLiveLost);
}

void UIManager::onDisable() {
    StoreBest();
    Brick::OnBrickDestruction.remove(this, &UIManager::OnBrickDestruction);
    BricksManager::OnLevelLoaded.remove(this, &UIManager::OnLevelLoaded);
    GameManager::OnLiveLost.remove(this, &UIManager::OnLiveLost);
}

namespace {

// A stored best beyond the int range (a hand-edited store, a later version)
// is held at the range's edge, so that no score of this game replaces it.
int storedBest(const platform::SettingsStore& settings, const std::string& key) {
    // Without a key the best starts at 0, so the first points already beat it on screen.
    if (key.empty()) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(
        settings.getInt(key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void UIManager::onStart() {
    hiScore = storedBest(world().settings(), bestScoreKey);
    hiScoreTxt->setText(hud::hiScoreLine(hiScore));
    LivesText->setText(hud::livesLine(referee->AvailableLives));
}

void UIManager::OnLiveLost(int remainingLives) {
    StoreBest();
    LivesText->setText(hud::livesLine(remainingLives));
}

bool UIManager::StoreBest() {
    // An empty key reports success but leaves the flag set, since nothing was written.
    if (!bestUnstored_ || bestScoreKey.empty()) return true;
    bestUnstored_ = !world().settings().raiseInt(bestScoreKey, hiScore);
    return !bestUnstored_;
}

void UIManager::OnLevelLoaded() {
    // A level cleared (or a life lost): the score so far lasts.
    StoreBest();
    // The level index counts from 0, so index 0 shows as level 1.
    levelText->setText(hud::levelLine(BricksManager::globalLevel + 1));
    UpdateRemainingBricksText();
    // Adding 0 awards nothing but redraws both score lines and copies Score into GlobalScore.
    UpdateScoreText(0);
}

void UIManager::OnBrickDestruction(Brick&) {
    UpdateRemainingBricksText();
    UpdateScoreText(kPointsPerBrick);
}

// Shows bricksHit as it stands at the call, so a broken brick is included only if it was counted
// before its event fired.
void UIManager::UpdateRemainingBricksText() {
    Target->setText(hud::targetLine(Brick::bricksHit, bricks->InitialBricksCount));
}

void UIManager::UpdateScoreText(int increment) {
    Score += increment;
    // Equalling the best changes nothing: with a best of 200, a score of 200 leaves the flag alone
    // and 210 sets it.
    if (Score > hiScore) {
        hiScore = Score;
        bestUnstored_ = true;
    }
    ScoreText->setText(hud::scoreLine(Score));
    hiScoreTxt->setText(hud::hiScoreLine(hiScore));
    GlobalScore = Score;
}

}  // namespace game
