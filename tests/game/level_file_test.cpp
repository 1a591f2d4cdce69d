/*
 * Feeds small texts to the level parser and compares the grids, warnings and error messages it
 * gives, then checks the writer by reading its output back. A local wrapper gathers the outcome of
 * one read, and rowsOf turns a grid into short comma rows, so that expected levels can be written
 * as text. A broken file gives an error and no levels, while a level without bricks is accepted
 * with a warning. The packaged levels go through the same parser and are checked for how many hits
 * they ask.
 */
#include "game/level_file.h"

#include <gtest/gtest.h>

#include <random>

#include "assets/packaged_texts.h"

using game::LevelGrid;

namespace {

// What reading `text` as the file "t" gives.
struct Read {
    bool ok = false;
    game::LevelFile file;
    std::string error;
};
// Takes the place of game::parseLevelFile in these tests; the fixed source name "t" is the prefix
// that the error cases look for.
Read parseLevelFile(std::string_view text) {
    Read read;
    read.ok = game::parseLevelFile(text, "t", read.file, read.error);
    return read;
}

// The grid as rows of text, trailing empty cells left out.
std::vector<std::string> rowsOf(const LevelGrid& g) {
    std::vector<std::string> rows;
    for (int r = 0; r < g.rows(); ++r) {
        std::string row;
        // Stays -1 for a row of zeros, which then becomes "". A row 1,0,2,0,0 gives "1,0,2": zeros
        // between bricks are kept, those after the last are not. Empty rows are dropped only at
        // the bottom of the grid.
        int last = -1;
        for (int c = 0; c < g.cols(); ++c)
            if (g.at(r, c) != 0) last = c;
        for (int c = 0; c <= last; ++c) row += (c ? "," : "") + std::to_string(g.at(r, c));
        rows.push_back(row);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

}  // namespace

TEST(LevelFile, ReadsRowsTopFirstIntoTheirColumns) {
    const auto result = parseLevelFile("1,1,2\n0,3\n--\n");
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.file.levels.size(), 1u);
    const LevelGrid& g = result.file.levels[0];
    // The grid has its full size however short the text is; cells that the text does not name are
    // 0.
    EXPECT_EQ(g.rows(), 17);
    EXPECT_EQ(g.cols(), 12);
    EXPECT_EQ(rowsOf(g), (std::vector<std::string>{"1,1,2", "0,3"}));
    // Counts cells, not hits: of the five numbers 1,1,2,0,3 the 0 is no brick, and the 2 and the 3
    // are one brick each.
    EXPECT_EQ(g.brickCount(), 4);
}

TEST(LevelFile, GrammarCases) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::vector<std::string>> levels;
    };
    // An empty field is skipped without using up a column, so "1,,2," gives 1,2 and a gap has to
    // be written as 0. An empty line makes no row, yet a line of commas does.
    const Case cases[] = {
        {"empty fields hold no column", "1,,2,\n--\n", {{"1,2"}}},
        {"blanks and carriage returns are harmless",
         " 1 , +2 ,-3\r\n\r\n4\r\n--\r\n",
         {{"1,2,-3", "4"}}},
        {"empty lines are dropped", "\n\n1\n\n2\n--\n", {{"1", "2"}}},
        {"any line holding -- ends a level", "1\nend -- of one\n2\n---\n", {{"1"}, {"2"}}},
        {"two -- lines in a row make an empty level", "1\n--\n--\n2\n--\n", {{"1"}, {}, {"2"}}},
        {"lines after the last -- are no level", "1\n--\n2\n3\n", {{"1"}}},
        {"a line of commas is an empty row", "1\n,,\n2\n--\n", {{"1", "", "2"}}},
        {"a byte-order mark is skipped",
         "\xEF\xBB\xBF"
         "1,2\n--\n",
         {{"1,2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = parseLevelFile(c.text);
        ASSERT_TRUE(result.ok) << result.error;
        ASSERT_EQ(result.file.levels.size(), c.levels.size());
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            EXPECT_EQ(rowsOf(result.file.levels[i]), c.levels[i]) << "level " << i;
    }
}

TEST(LevelFile, TakesAFullGridAtTheLimits) {
    std::string text;
    // Exactly the most a level may hold; an 18th row or a 13th field is an error in the next test.
    for (int r = 0; r < 17; ++r) text += "1,2,3,4,5,6,7,8,9,10,11,12\n";
    text += "--\n";
    const auto result = parseLevelFile(text);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.file.levels[0].at(16, 11), 12);
    EXPECT_EQ(result.file.levels[0].brickCount(), 17 * 12);
}

TEST(LevelFile, RejectsBrokenFilesNamingLineAndReason) {
    std::string eighteenRows;
    for (int r = 0; r < 18; ++r) eighteenRows += "1\n";
    eighteenRows += "--\n";
    std::string manyLevels;
    for (int i = 0; i < 10001; ++i) manyLevels += "1\n--\n";
    struct Case {
        std::string text;
        int line;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"", 1, "empty"},
        {"1,2\n3\n", 2, "no level"},
        {eighteenRows, 18, "more than 17 rows"},
        {"1\n--\n1,1,1,1,1,1,1,1,1,1,1,1,1\n--\n", 3, "13 fields, more than 12"},
        {"1,x,3\n--\n", 1, "field 2 \"x\" is not an integer"},
        {"1\n\n1.5\n--\n", 3, "not an integer"},
        {"1,2 3\n--\n", 1, "not an integer"},
        {"1, ,3\n--\n", 1, "not an integer"},
        {"99999999999\n--\n", 1, "not an integer"},
        {"1,+-5\n--\n", 1, "field 2 \"+-5\" is not an integer"},
        {"+\n--\n", 1, "not an integer"},
        {"--\n1\n2\nfoo\n", 4, "not an integer"},  // rows of an unfinished level are read too
        {"1\n\xEF\xBB\xBF"
         "2\n--\n",
         2, "not an integer"},  // a mark only at the start
        {manyLevels, 20002, "more than 10000 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = parseLevelFile(c.text);
        ASSERT_FALSE(result.ok);
        // Levels read before the broken line are not handed out either, so a caller can't go on
        // with half a file.
        EXPECT_TRUE(result.file.levels.empty());
        EXPECT_TRUE(result.error.starts_with("t:" + std::to_string(c.line) + ": ")) << result.error;
        EXPECT_NE(result.error.find(c.reasonPart), std::string::npos) << result.error;
    }
}

TEST(LevelFile, NamesEveryLevelWithoutBricksAtItsDashLine) {
    const auto result = parseLevelFile("1\n--\n0,0,0\n--\n--\n1,1 --\n2\n--\n");
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.file.levels.size(), 5u);
    ASSERT_EQ(result.file.warnings.size(), 3u);
    EXPECT_EQ(game::describe(result.file.warnings[0], "l"),
              "l:4: level 2 has no bricks; it counts as cleared at once");
    EXPECT_EQ(result.file.warnings[1].line, 5);
    EXPECT_EQ(result.file.warnings[2].line, 6);
    EXPECT_NE(result.file.warnings[2].reason.find("a row on a \"--\" line is not read"),
              std::string::npos);
    // A thousand of them do not make a thousand lines.
    std::string many;
    for (int i = 0; i < 1000; ++i) many += "--\n";
    const auto flood = parseLevelFile(many);
    // Ten levels are named one by one and a last warning sums up the other 990.
    ASSERT_EQ(flood.file.warnings.size(), 11u);
    EXPECT_EQ(flood.file.warnings.back().reason, "and 990 more levels without bricks");
}

TEST(LevelFile, DescribesAnErrorLikeACompiler) {
    game::LevelFile file;
    file.levels.emplace_back(1, 1);  // left from an earlier read
    std::string error;
    ASSERT_FALSE(game::parseLevelFile("1\nz\n--\n", "my/levels.txt", file, error));
    EXPECT_EQ(error, "my/levels.txt:2: field 1 \"z\" is not an integer");
    // The failed read also clears what the caller passed in, so the old 1 by 1 grid can't pass for
    // its result.
    EXPECT_TRUE(file.levels.empty());
}

TEST(LevelFile, PackagedLevelsRiseFromOneToAtLeastFourHitPoints) {
    platform::Resources resources;
    assets::addPackagedTexts(resources);
    const auto text = resources.text("levels");
    ASSERT_TRUE(text);
    const auto result = parseLevelFile(*text);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_GE(result.file.levels.size(), 10u);

    auto strongest = [](const LevelGrid& g) {
        int most = 0;
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c) most = std::max(most, g.at(r, c));
        return most;
    };
    // Adds up hit points, where brickCount() counts bricks: a cell of 4 adds 4, and a negative
    // cell adds nothing.
    auto total = [](const LevelGrid& g) {
        int sum = 0;
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c) sum += std::max(0, g.at(r, c));
        return sum;
    };
    EXPECT_EQ(strongest(result.file.levels.front()), 1);
    EXPECT_GE(strongest(result.file.levels.back()), 4);
    // Every level asks for more hits than the first; the last asks for the most.
    for (std::size_t i = 1; i < result.file.levels.size(); ++i) {
        EXPECT_GT(result.file.levels[i].brickCount(), 0) << "level " << i;
        EXPECT_GT(total(result.file.levels[i]), total(result.file.levels[0])) << "level " << i;
        // Allows equality because the loop reaches the last level, which is compared with itself.
        EXPECT_LE(total(result.file.levels[i]), total(result.file.levels.back())) << "level " << i;
    }
}

TEST(LevelFileWriter, WritesTheShortestTextOfTheGrid) {
    LevelGrid g(17, 12);
    g.set(0, 0, 1);
    g.set(0, 2, 2);
    g.set(2, 1, -3);
    // Zeros after a row's last brick and rows below the last brick are left out. The empty middle
    // row has to be written as "0", since the parser would drop an empty line and move the row
    // below it up. A grid without bricks is just its "--".
    EXPECT_EQ(game::writeLevelFile({g, LevelGrid(17, 12)}), "1,0,2\n0\n0,-3\n--\n--\n");
    EXPECT_EQ(game::writeLevelFile({}), "");
}

TEST(LevelFileWriter, ReadsBackAsTheSameGridsForRandomGridsWithinTheLimits) {
    // The fixed seed repeats the same number sequence on each run, so a failing round can be
    // reproduced.
    std::mt19937 random(20261226);
    for (int round = 0; round < 300; ++round) {
        std::vector<LevelGrid> levels;
        const int count = std::uniform_int_distribution<int>(1, 6)(random);
        for (int l = 0; l < count; ++l) {
            LevelGrid grid(17, 12);
            // Sparse and dense grids, negatives and zeros among them, empty
            // rows and columns at either end.
            const double fill = std::uniform_real_distribution<double>(0.0, 1.0)(random);
            // With 0 rows the whole grid stays empty, and it must still come back as a level of
            // its own.
            const int rows = std::uniform_int_distribution<int>(0, 17)(random);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < 12; ++c)
                    if (std::uniform_real_distribution<double>(0.0, 1.0)(random) < fill)
                        grid.set(r, c, std::uniform_int_distribution<int>(-2, 99)(random));
            levels.push_back(grid);
        }
        const std::string text = game::writeLevelFile(levels);
        const auto result = parseLevelFile(text);
        ASSERT_TRUE(result.ok) << result.error << "\n" << text;
        // Compares whole grids, so the zeros that the writer left out must be back in their
        // places.
        ASSERT_EQ(result.file.levels, levels) << text;
    }
}
