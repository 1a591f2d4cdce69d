/*
 * Gathers one score per game scene in GameController::pendingScores, through GameEnded or at the
 * latest through onDestroy. When the program is ending, onDestroy also enters the waiting scores
 * in the stored table, within one store transaction.
 */
#include "frontend/high_score_ticket.h"

#include <string>
#include <utility>
#include <vector>

#include "frontend/game_controller.h"
#include "frontend/score_rows.h"
#include "game/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/process_guard.h"
#include "platform/core/settings_store.h"
#include "platform/core/world.h"

namespace frontend {

void HighScoreTicket::GameEnded() {
    // The exchange returns the old flag, so the call from onDestroy adds nothing after an earlier
    // GameEnded.
    if (std::exchange(handedIn_, true)) return;
    GameController::pendingScores.push_back(game::UIManager::GlobalScore);
}

void HighScoreTicket::onDestroy() {
    // Left before its end: the game counts as finished with its score now.
    GameEnded();
    // No menu follows to offer the table what was handed in.
    if (world().quitRequested() || platform::ProcessGuard::stopRequested()) enterHandedInScores();
}

void HighScoreTicket::enterHandedInScores() {
    if (tableRows <= 0) return;
    const std::vector<int> scores = std::exchange(GameController::pendingScores, {});
    platform::SettingsStore& store = world().settings();
    std::string name = store.getString(GameController::kLastNameKey);
    if (name.empty()) name = GameController::kDefaultName;
    bool entered = false;
    const bool committed = store.transaction([&] {
        ScoreRows rows = readScoreRows(store, static_cast<std::size_t>(tableRows));
        // Reset here because the flag lives outside the lambda: a repeated run of the body must
        // not inherit the earlier result.
        entered = false;
        for (const int score : scores)
            if (score > 0 &&
                insertScore(rows, score, name, [&] { return nextEntryId(store); }) >= 0)
                entered = true;
        // If no score made the table, the stored rows are left untouched.
        if (entered) writeScoreRows(store, rows);
    });
    if (entered && !committed)
        platform::log::warning("High scores: the games played could not be saved at the end");
}

}  // namespace frontend
