/*
 * Drives the level editor's undo history through short scripts and direct paints, then compares
 * the grid and the undo and redo flags. A step is either a single paint or all paints between the
 * start and end of a stroke, and it counts only if it leaves the grid changed. The tests also
 * cover the limit of the history, paints outside the grid and the comparison with the saved state.
 */
#include "editor/level_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using editor::LevelEdit;
using game::LevelGrid;

namespace {

// The first row's first four cells as digits, e.g. "1020".
std::string firstRow(const LevelEdit& edit) {
    std::string s;
    // Gives four characters only while the cells hold single digits, as they do in these scripts.
    // Cells from column 4 on go unseen.
    for (int c = 0; c < 4; ++c) s += std::to_string(edit.grid().at(0, c));
    return s;
}

// A tiny script of edits: "p03" paints column 0 with 3 hit points, "[" and
// "]" open and close a stroke, "u" undoes, "r" redoes.
void run(LevelEdit& edit, const std::vector<std::string>& steps) {
    // Column and value are one digit each, so a script reaches columns 0 to 9 of row 0: "p12"
    // paints column 1 with 2.
    for (const std::string& s : steps) {
        if (s == "[")
            edit.beginStroke();
        else if (s == "]")
            edit.endStroke();
        else if (s == "u")
            edit.undo();
        else if (s == "r")
            edit.redo();
        else
            edit.paint(0, s[1] - '0', s[2] - '0');
    }
}

}  // namespace

TEST(LevelEdit, UndoAndRedoSequences) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        const char* row;
        bool canUndo;
        bool canRedo;
    };
    // The row and both flags describe the state after the whole script. In the case of the cell
    // crossed twice, the stroke takes it from 5 to 1 to 2. One undo must bring back 5, not the 1
    // in between, and the first paint can still be undone after that.
    const Case cases[] = {
        {"a paint", {"p01"}, "1000", true, false},
        {"undone", {"p01", "u"}, "0000", false, true},
        {"undone and redone", {"p01", "u", "r"}, "1000", true, false},
        {"two paints undone one by one", {"p01", "p12", "u"}, "1000", true, true},
        {"undo past the start does nothing", {"p01", "u", "u", "u"}, "0000", false, true},
        {"redo past the end does nothing", {"p01", "u", "r", "r"}, "1000", true, false},
        {"a stroke is one step", {"[", "p01", "p11", "p21", "]", "u"}, "0000", false, true},
        {"a stroke redone whole", {"[", "p01", "p11", "]", "u", "r"}, "1100", true, false},
        {"a cell crossed twice in a stroke goes back to its first value",
         {"p05", "[", "p01", "p02", "]", "u"},
         "5000",
         true,
         true},
        {"a new step drops the redo", {"p01", "p12", "u", "p33"}, "1003", true, false},
        {"painting a cell its own value is no step", {"p01", "p01", "u"}, "0000", false, true},
        {"a stroke that changes nothing is no step",
         {"p01", "[", "p01", "]", "u"},
         "0000",
         false,
         true},
        {"a stroke that puts a cell back is no step",
         {"[", "p01", "p00", "]"},
         "0000",
         false,
         false},
        {"undo inside a stroke ends it first", {"[", "p01", "p11", "u"}, "0000", false, true},
        {"emptying a cell", {"p04", "p00", "u"}, "4000", true, true},
    };
    for (const Case& c : cases) {
        // A fresh editor for each case, so no history leaks from one script into the next.
        LevelEdit edit(LevelGrid(17, 12));
        run(edit, c.steps);
        EXPECT_EQ(firstRow(edit), c.row) << c.name;
        EXPECT_EQ(edit.canUndo(), c.canUndo) << c.name;
        EXPECT_EQ(edit.canRedo(), c.canRedo) << c.name;
    }
}

TEST(LevelEdit, KeepsAtLeastAHundredStepsAndDropsTheOldestBeyondItsHistory) {
    LevelEdit edit(LevelGrid(17, 12));
    // One step for each cell of the grid: more than the history keeps.
    const int steps = 17 * 12;
    // Both bounds matter: at 204 steps or more the loop below would not overflow the history, and
    // nothing would be dropped.
    static_assert(LevelEdit::kHistorySteps >= 100 && LevelEdit::kHistorySteps < 17 * 12);
    // Visits each cell once, row by row. The value runs from 1 to 6 and so differs from the empty
    // cell; a 0 would be no step and would spoil the count.
    for (int i = 0; i < steps; ++i) edit.paint(i / 12, i % 12, 1 + i % 6);
    int undone = 0;
    while (edit.undo()) ++undone;
    EXPECT_EQ(undone, static_cast<int>(LevelEdit::kHistorySteps));
    // The oldest steps stay painted; everything after them is undone.
    EXPECT_EQ(edit.grid().brickCount(), steps - static_cast<int>(LevelEdit::kHistorySteps));
    // Painted by the very first step, with 1 + 0 % 6 = 1, which has dropped out of the history and
    // can't be undone.
    EXPECT_EQ(edit.grid().at(0, 0), 1);
    int redone = 0;
    while (edit.redo()) ++redone;
    EXPECT_EQ(redone, undone);
    EXPECT_EQ(edit.grid().brickCount(), steps);
}

TEST(LevelEdit, PaintsOutsideTheGridAreIgnored) {
    LevelEdit edit(LevelGrid(17, 12));
    // One place just past each edge: rows run from 0 to 16 and columns from 0 to 11.
    for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {17, 0}, {0, 12}}) edit.paint(r, c, 3);
    EXPECT_EQ(edit.grid(), LevelGrid(17, 12));
    EXPECT_FALSE(edit.canUndo());
}

TEST(LevelEdit, KnowsWhetherTheGridDiffersFromTheSavedOne) {
    LevelEdit edit(LevelGrid(17, 12));
    EXPECT_FALSE(edit.changedSinceSaved());
    edit.paint(2, 2, 2);
    EXPECT_TRUE(edit.changedSinceSaved());
    edit.markSaved();
    EXPECT_FALSE(edit.changedSinceSaved());
    // The saved grid has the cell painted, so undo leads away from it and redo leads back to it. A
    // flag that was simply set by each edit would fail the last check.
    edit.undo();
    EXPECT_TRUE(edit.changedSinceSaved());
    edit.redo();
    EXPECT_FALSE(edit.changedSinceSaved());
}
