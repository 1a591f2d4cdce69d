#pragma once
// One level being edited: its grid of starting hit points and a history of
// changes to undo and redo.
//
//   editor::LevelEdit edit(grid);
//   edit.beginStroke();            // a press: what follows is one step
//   edit.paint(0, 3, 2);           // the drag crosses cells...
//   edit.paint(0, 4, 2);
//   edit.endStroke();
//   edit.undo();                   // both cells as they were
//
// A paint outside a stroke is a step of its own. A step that changes no cell
// is not kept, and a new step drops what could be redone.

#include <cstddef>
#include <deque>
#include <vector>

#include "game/level_grid.h"

namespace editor {

class LevelEdit {
  public:
    // Steps kept for undo; the oldest go first.
    static constexpr std::size_t kHistorySteps = 200;

    explicit LevelEdit(game::LevelGrid grid) : grid_(std::move(grid)) {}

    [[nodiscard]] const game::LevelGrid& grid() const { return grid_; }

    void beginStroke();
    void endStroke();
    // Sets one cell; cells outside the grid are ignored.
    void paint(int row, int col, int hitPoints);

    [[nodiscard]] bool canUndo() const { return !undo_.empty(); }
    [[nodiscard]] bool canRedo() const { return !redo_.empty(); }
    // False when there was nothing to undo (or redo).
    bool undo();
    bool redo();

    // The grid has changed since it was last marked saved (an undo back to
    // the saved grid counts as unchanged).
    [[nodiscard]] bool changedSinceSaved() const { return !(grid_ == saved_); }
    void markSaved() { saved_ = grid_; }

  private:
    struct CellChange {
        int row;
        int col;
        int before;
        int after;
    };
    using Step = std::vector<CellChange>;

    void closeStep();
    void apply(const Step& step, bool forwards);

    game::LevelGrid grid_;
    game::LevelGrid saved_ = grid_;
    std::deque<Step> undo_;
    std::vector<Step> redo_;
    Step open_;
    bool inStroke_ = false;
};

}  // namespace editor
