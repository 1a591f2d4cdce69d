#include "frontend/game_controller.h"

#include <string>
#include <utility>

#include "frontend/new_leader_board.h"
#include "game/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/ui/text_field.h"
#include "platform/render/ui/text_label.h"

namespace frontend {

void GameController::onStart() {
    newLeaderBoard* board = gameObject().getComponent<newLeaderBoard>();
    if (!board) throw platform::MissingReference("GameController: no newLeaderBoard beside it");
    if (!board->loaded()) board->Load();
    score = game::UIManager::GlobalScore;
    // Taken before offering, so each game enters once whatever happens next.
    for (const int finished : std::exchange(pendingScores, {})) {
        if (finished <= 0) continue;
        const int row = board->CheckForHighScores(finished, playerName->text());
        if (row < 0) continue;
        // A later entry may push an earlier one down a row; the last one to
        // enter keeps the row it was given.
        entryRow_ = row;
        score = finished;
    }
    scoreTxt->setText("Score " + std::to_string(score));
    if (entryRow_ < 0) return;
    keyboard = platform::OnScreenKeyboard::open(world(), "");
    keyboardOpen_ = true;
    playerName->focus();
    if (onEntry) onEntry();
}

void GameController::onUpdate() {
    // The handle kept from the frame before: done once its input was handed in.
    if (keyboardOpen_ && !platform::OnScreenKeyboard::visible(world()) && keyboard.done())
        textScore->setText(std::to_string(score));
}

void GameController::NamesEntered() {
    if (entryRow_ < 0) return;
    if (newLeaderBoard* board = gameObject().getComponent<newLeaderBoard>())
        board->RenameEntry(entryRow_, playerName->text());
    named_ = true;
    playerName->unfocus();
    closeKeyboard();
}

void GameController::onDisable() {
    closeKeyboard();
}

void GameController::closeKeyboard() {
    if (keyboardOpen_ && keyboard.status() == platform::KeyboardStatus::Visible)
        platform::OnScreenKeyboard::close(world());
}

}  // namespace frontend
