// The high-score table: loading, the insertion rule, drawing and the stored
// format.

#include <gtest/gtest.h>

#include "frontend/score_rows.h"
#include "platform/core/log.h"
#include "score_fixture.h"

namespace frontend_test {
namespace {

using LeaderBoard = ScoreTable;

TEST_F(LeaderBoard, AFreshStoreShowsEightEmptyRowsAndAScoreOfZeroDoesNotEnter) {
    startProgram();
    frames(1);
    EXPECT_EQ(values(), std::vector<int>(8, 0));
    EXPECT_EQ(names(), std::vector<std::string>(8, ""));
    EXPECT_EQ(scoreLabelsNow[7]->text(), "0");
    EXPECT_EQ(nameLabelsNow[0]->text(), "");
    // Zero only ties the empty last row, and a tie does not enter, so the call returns -1. The two
    // key checks below show that neither the load nor the refused score wrote to the store.
    EXPECT_EQ(board->CheckForHighScores(0, "Nobody"), -1);
    EXPECT_FALSE(store().hasKey("HiScoreValues0"));
    EXPECT_FALSE(store().hasKey("HiScoreNames0"));
}

struct InsertCase {
    const char* name;
    std::vector<int> before;
    int value;
    int row;  // -1: does not enter
    std::vector<int> after;
};

class Insertion : public ScoreTable, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(Insertion, FollowsTheRule) {
    const InsertCase& c = GetParam();
    // One score label and one name label per starting row, so the one-row case runs on a table of
    // one row.
    startProgram(static_cast<int>(c.before.size()), static_cast<int>(c.before.size()));
    for (std::size_t i = 0; i < c.before.size(); ++i) {
        // The rows go straight into the store before the first frame, because the board has its
        // table up once that frame has run.
        EXPECT_TRUE(store().setInt("HiScoreValues" + std::to_string(i), c.before[i]));
        EXPECT_TRUE(
            store().setString("HiScoreNames" + std::to_string(i), "old" + std::to_string(i)));
    }
    frames(1);
    // For 500 into {900, 500, 100, 0} the first strictly lower value is 100 in row 2, so 100 moves
    // down to row 3 and the 0 falls off the end.
    EXPECT_EQ(board->CheckForHighScores(c.value, "new"), c.row);
    EXPECT_EQ(values(), c.after);
    if (c.row >= 0) {
        EXPECT_EQ(names()[static_cast<std::size_t>(c.row)], "new");
        EXPECT_EQ(scoreLabelsNow[static_cast<std::size_t>(c.row)]->text(), std::to_string(c.value));
    }
    // The store holds the table as shown, every row.
    const auto stored = frontend::readScoreRows(store(), c.before.size());
    EXPECT_EQ(stored.values, c.after);
    EXPECT_EQ(stored.names, names());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Insertion,
    ::testing::Values(
        InsertCase{
            "EqualGoesBelowAndTheLastDrops", {900, 500, 100, 0}, 500, 2, {900, 500, 500, 100}},
        InsertCase{"AboveAllGoesOnTop", {900, 500, 100, 0}, 901, 0, {901, 900, 500, 100}},
        InsertCase{"AllTiedDoesNotEnter", {500, 500, 500, 500}, 500, -1, {500, 500, 500, 500}},
        InsertCase{"EqualToTheLastDoesNotEnter", {900, 500, 100, 50}, 50, -1, {900, 500, 100, 50}},
        InsertCase{"JustAboveTheLastTakesIt", {900, 500, 100, 50}, 51, 3, {900, 500, 100, 51}},
        InsertCase{"OneRow", {10}, 11, 0, {11}}),
    [](const auto& info) { return info.param.name; });

TEST_F(LeaderBoard, ATableWrittenByHandInTheStoredFormatReadsBack) {
    startProgram();
    EXPECT_TRUE(store().setInt("HiScoreValues0", 4200));
    EXPECT_TRUE(store().setString("HiScoreNames0", "Ann"));
    EXPECT_TRUE(store().setInt("HiScoreValues1", 900));
    EXPECT_TRUE(store().setString("HiScoreNames1", "Bo"));
    EXPECT_TRUE(store().setInt("HiScoreValues2", 30));          // a row without a name
    EXPECT_TRUE(store().setString("HiScoreNames9", "Beyond"));  // past the table: never read
    frames(1);
    // Keys never written read as 0 and as an empty name, which covers the name of row 2 and the
    // whole of rows 3 to 7.
    EXPECT_EQ(values(), (std::vector<int>{4200, 900, 30, 0, 0, 0, 0, 0}));
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bo", "", "", "", "", "", ""}));
    EXPECT_EQ(scoreLabelsNow[0]->text(), "4200");
    EXPECT_EQ(nameLabelsNow[1]->text(), "Bo");
}

TEST_F(LeaderBoard, NamesAreStoredAsTypedAndDrawnAsPlainText) {
    startProgram();
    frames(1);
    const std::vector<std::string> typed = {"", "  two  spaces ", "Zoë 東京", "tab\there",
                                            "line\nbreak"};
    int score = 1000;
    // The scores fall from 1000 to 996, so each name lands one row below the one before and
    // typed[i] sits in row i.
    for (const auto& name : typed) board->CheckForHighScores(score--, name);
    startProgram();  // read back by a new program
    frames(1);
    for (std::size_t i = 0; i < typed.size(); ++i) EXPECT_EQ(names()[i], typed[i]);
    EXPECT_EQ(nameLabelsNow[1]->text(), "  two  spaces ");
    EXPECT_EQ(nameLabelsNow[2]->text(), "Zoë 東京");
    // The label drops the tab and the newline, though the names checked above still hold them.
    EXPECT_EQ(nameLabelsNow[3]->text(), "tabhere");
    EXPECT_EQ(nameLabelsNow[4]->text(), "linebreak");
    // ESC, the two-byte U+0085 and DEL are control characters and go; the printable "[31m" stays.
    // The literal is split before "c" because c is a hex digit and would otherwise join the \x85
    // escape.
    EXPECT_EQ(frontend::plainName("a\x1b[31mb\xc2\x85"
                                  "c\x7f"),
              "a[31mbc");
}

TEST_F(LeaderBoard, LabelListsOfDifferentLengthsGiveTheShorterTableAndOneLogLine) {
    platform::log::Capture log;
    // Eight score labels and five name labels: rows 0 to 4 exist, and score label 5 has no row.
    startProgram(8, 5);
    frames(3);
    EXPECT_EQ(board->rowCount(), 5u);
    EXPECT_EQ(board->CheckForHighScores(70, "x"), 0);
    EXPECT_EQ(scoreLabelsNow[5]->text(), "");  // a label without a row stays as it was
    int lines = 0;
    // Adds 1 for each log line with the phrase, so a message repeated in each of the three frames
    // would count 3.
    for (const auto& l : log.lines()) lines += l.find("name labels") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace frontend_test
