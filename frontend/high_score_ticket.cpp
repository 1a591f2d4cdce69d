#include "frontend/high_score_ticket.h"

#include <utility>

#include "frontend/game_controller.h"
#include "game/ui_manager.h"

namespace frontend {

void HighScoreTicket::GameEnded() {
    if (std::exchange(handedIn_, true)) return;
    GameController::pendingScores.push_back(game::UIManager::GlobalScore);
}

void HighScoreTicket::onDestroy() {
    // Left before its end: the game counts as finished with its score now.
    GameEnded();
}

}  // namespace frontend
