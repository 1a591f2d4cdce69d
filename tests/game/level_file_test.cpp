#include "game/level_file.h"

#include <gtest/gtest.h>

#include "assets/packaged_texts.h"

using game::LevelGrid;
using game::parseLevelFile;

namespace {

// The grid as rows of text, trailing empty cells left out.
std::vector<std::string> rowsOf(const LevelGrid& g) {
    std::vector<std::string> rows;
    for (int r = 0; r < g.rows(); ++r) {
        std::string row;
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
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.levels.size(), 1u);
    const LevelGrid& g = result.levels[0];
    EXPECT_EQ(g.rows(), 17);
    EXPECT_EQ(g.cols(), 12);
    EXPECT_EQ(rowsOf(g), (std::vector<std::string>{"1,1,2", "0,3"}));
    EXPECT_EQ(g.brickCount(), 4);
}

TEST(LevelFile, GrammarCases) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::vector<std::string>> levels;
    };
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
        ASSERT_TRUE(result.ok()) << game::describe(*result.error, "t");
        ASSERT_EQ(result.levels.size(), c.levels.size());
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            EXPECT_EQ(rowsOf(result.levels[i]), c.levels[i]) << "level " << i;
    }
}

TEST(LevelFile, TakesAFullGridAtTheLimits) {
    std::string text;
    for (int r = 0; r < 17; ++r) text += "1,2,3,4,5,6,7,8,9,10,11,12\n";
    text += "--\n";
    const auto result = parseLevelFile(text);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.levels[0].at(16, 11), 12);
    EXPECT_EQ(result.levels[0].brickCount(), 17 * 12);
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
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.levels.empty());
        EXPECT_EQ(result.error->line, c.line);
        EXPECT_NE(result.error->reason.find(c.reasonPart), std::string::npos)
            << result.error->reason;
    }
}

TEST(LevelFile, NamesEveryLevelWithoutBricksAtItsDashLine) {
    const auto result = parseLevelFile("1\n--\n0,0,0\n--\n--\n1,1 --\n2\n--\n");
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.levels.size(), 5u);
    ASSERT_EQ(result.warnings.size(), 3u);
    EXPECT_EQ(game::describe(result.warnings[0], "l"),
              "l:4: level 2 has no bricks; it counts as cleared at once");
    EXPECT_EQ(result.warnings[1].line, 5);
    EXPECT_EQ(result.warnings[2].line, 6);
    EXPECT_NE(result.warnings[2].reason.find("a row on a \"--\" line is not read"),
              std::string::npos);
    // A thousand of them do not make a thousand lines.
    std::string many;
    for (int i = 0; i < 1000; ++i) many += "--\n";
    const auto flood = parseLevelFile(many);
    ASSERT_EQ(flood.warnings.size(), 11u);
    EXPECT_EQ(flood.warnings.back().reason, "and 990 more levels without bricks");
}

TEST(LevelFile, DescribesAnErrorLikeACompiler) {
    const auto result = parseLevelFile("1\nz\n--\n");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(game::describe(*result.error, "my/levels.txt"),
              "my/levels.txt:2: field 1 \"z\" is not an integer");
}

TEST(LevelFile, PackagedLevelsRiseFromOneToAtLeastFourHitPoints) {
    platform::Resources resources;
    assets::addPackagedTexts(resources);
    const auto text = resources.text("levels");
    ASSERT_TRUE(text);
    const auto result = parseLevelFile(*text);
    ASSERT_TRUE(result.ok()) << game::describe(*result.error, "levels");
    ASSERT_GE(result.levels.size(), 10u);

    auto strongest = [](const LevelGrid& g) {
        int most = 0;
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c) most = std::max(most, g.at(r, c));
        return most;
    };
    auto total = [](const LevelGrid& g) {
        int sum = 0;
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c) sum += std::max(0, g.at(r, c));
        return sum;
    };
    EXPECT_EQ(strongest(result.levels.front()), 1);
    EXPECT_GE(strongest(result.levels.back()), 4);
    // Every level asks for more hits than the first; the last asks for the most.
    for (std::size_t i = 1; i < result.levels.size(); ++i) {
        EXPECT_GT(result.levels[i].brickCount(), 0) << "level " << i;
        EXPECT_GT(total(result.levels[i]), total(result.levels[0])) << "level " << i;
        EXPECT_LE(total(result.levels[i]), total(result.levels.back())) << "level " << i;
    }
}
