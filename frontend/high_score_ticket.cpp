#include "frontend/high_score_ticket.h"

#include "frontend/game_controller.h"

namespace frontend {

void HighScoreTicket::onCreate() {
    GameController::gameToEnter = true;
}

}  // namespace frontend
