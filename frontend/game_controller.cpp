#include "frontend/game_controller.h"

#include <string>

#include "frontend/new_leader_board.h"
#include "game/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/ui/text_field.h"
#include "platform/render/ui/text_label.h"

namespace frontend {

void GameController::onStart() {
    score = game::UIManager::GlobalScore;
    scoreTxt->setText("Score " + std::to_string(score));
    newLeaderBoard* board = gameObject().getComponent<newLeaderBoard>();
    if (!board) throw platform::MissingReference("GameController: no newLeaderBoard beside it");
    if (!board->loaded()) board->Load();
    const bool offer = std::exchange(gameToEnter, false);
    if (!offer || score <= 0) return;
    entryRow_ = board->CheckForHighScores(score, playerName->text());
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
