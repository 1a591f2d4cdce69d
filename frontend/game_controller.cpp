#include "frontend/game_controller.h"

#include <string>
#include <utility>

#include "frontend/new_leader_board.h"
#include "game/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/settings_store.h"
#include "platform/core/world.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_label.h"

namespace frontend {

void GameController::onStart() {
    board_ = gameObject().getComponent<newLeaderBoard>();
    if (!board_) throw platform::MissingReference("GameController: no newLeaderBoard beside it");
    newLeaderBoard* board = board_;
    if (!board->loaded()) board->Load();
    score = game::UIManager::GlobalScore;
    // Taken before offering, so each game enters once whatever happens next.
    for (const int finished : std::exchange(pendingScores, {})) {
        if (finished <= 0) continue;
        const int row = board->CheckForHighScores(finished, nameToEnter());
        if (row < 0) continue;
        // The last one to enter takes the typed name, wherever later saves
        // (of other copies too) move it.
        entryId_ = board->entryId(row);
        score = finished;
    }
    scoreTxt->setText("Score " + std::to_string(score));
    if (entryId_ == 0) return;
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

std::string GameController::nameToEnter() const {
    if (!playerName->text().empty()) return playerName->text();
    std::string last = world().settings().getString(kLastNameKey);
    return last.empty() ? kDefaultName : last;
}

int GameController::entryRow() const {
    return board_ ? board_->rowOf(entryId_) : -1;
}

void GameController::NamesEntered() {
    if (entryId_ == 0) return;
    const int row = entryRow();
    const std::string& typed = playerName->text();
    // Kept for the entries this player makes without typing; a store that
    // cannot take it only loses that.
    if (!typed.empty() && !world().settings().setString(kLastNameKey, typed))
        platform::log::warning("High scores: the name typed could not be kept");
    if (row >= 0) {
        board_->RenameEntry(row, nameToEnter());
    } else {
        platform::log::warning("High scores: the entry to name is no longer in the table");
    }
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
