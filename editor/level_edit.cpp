/*
 * Gathers cell edits into steps and moves the steps between an undo and a redo list. paint writes
 * the grid at once and notes the change in open_; closeStep turns open_ into one undo step, when a
 * stroke ends or after a lone paint. undo and redo close any open changes first, so the history
 * never lags behind the grid.
 */
#include "editor/level_edit.h"

namespace editor {

void LevelEdit::beginStroke() {
    closeStep();
    inStroke_ = true;
}

void LevelEdit::endStroke() {
    inStroke_ = false;
    closeStep();
}

void LevelEdit::paint(int row, int col, int hitPoints) {
    if (row < 0 || row >= grid_.rows() || col < 0 || col >= grid_.cols()) return;
    const int before = grid_.at(row, col);
    if (before == hitPoints) return;
    grid_.set(row, col, hitPoints);
    // A stroke crossing a cell twice keeps the cell's first value to go back to.
    for (CellChange& change : open_) {
        if (change.row == row && change.col == col) {
            change.after = hitPoints;
            if (!inStroke_) closeStep();
            return;
        }
    }
    open_.push_back({row, col, before, hitPoints});
    if (!inStroke_) closeStep();
}

void LevelEdit::closeStep() {
    // A cell painted from 2 to 3 and back to 2 has no net change. Dropping it lets an empty step
    // return before redo_ is cleared.
    std::erase_if(open_, [](const CellChange& c) { return c.before == c.after; });
    if (open_.empty()) return;
    undo_.push_back(std::move(open_));
    open_.clear();
    if (undo_.size() > kHistorySteps) undo_.pop_front();
    redo_.clear();
}

void LevelEdit::apply(const Step& step, bool forwards) {
    for (const CellChange& c : step) grid_.set(c.row, c.col, forwards ? c.after : c.before);
}

bool LevelEdit::undo() {
    closeStep();
    if (undo_.empty()) return false;
    apply(undo_.back(), false);
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return true;
}

bool LevelEdit::redo() {
    closeStep();
    if (redo_.empty()) return false;
    apply(redo_.back(), true);
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return true;
}

}  // namespace editor
