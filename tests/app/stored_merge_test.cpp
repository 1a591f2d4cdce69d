// Two copies of the settings store that went apart, brought together: the
// rows of both tables, best first, and the better best score.

#include "app/web/stored_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/score_rows.h"
#include "game/ui_manager.h"

namespace {

// The defaulted comparison covers value, name and id, so a merge that puts the right score under
// the wrong id still fails.
struct Row {
    int value;
    std::string name;
    std::int64_t id;
    bool operator==(const Row&) const = default;
};

// Fills a store as if games had been played: `rows` padded with empty rows up to `length`, and
// `best` written on its own, so it need not match the rows.
void store(platform::SettingsStore& s, const std::vector<Row>& rows, std::size_t length,
           std::int64_t best) {
    frontend::ScoreRows table;
    for (std::size_t i = 0; i < length; ++i) {
        const Row r = i < rows.size() ? rows[i] : Row{0, "", 0};
        table.values.push_back(r.value);
        table.names.push_back(r.name);
        table.ids.push_back(r.id);
    }
    ASSERT_TRUE(frontend::saveScoreRows(s, table));
    ASSERT_TRUE(s.setInt(game::UIManager::kHighScoresKey, best));
    // The last id given out is the highest among the rows, or 0 without rows; nextEntryId counts
    // on from it.
    std::int64_t last = 0;
    for (const Row& r : rows) last = std::max(last, r.id);
    ASSERT_TRUE(s.setInt(frontend::kHiScoreLastIdKey, last));
}

std::vector<Row> rowsOf(const platform::SettingsStore& s, std::size_t length) {
    const auto read = frontend::readScoreRows(s, length);
    std::vector<Row> out;
    // Drops the padding that store() added. A row goes only when its score is 0 and its name is
    // empty.
    for (std::size_t i = 0; i < length; ++i)
        if (read.values[i] || !read.names[i].empty())
            out.push_back({read.values[i], read.names[i], read.ids[i]});
    return out;
}

// `from` is merged into `into`, and `merged` is what `into` must then hold, in order.
struct MergeCase {
    const char* what;
    std::vector<Row> into, from;
    std::vector<Row> merged;
};

TEST(StoredMerge, BothCopiesRowsAreKeptBestFirstAndEachEntryOnce) {
    // An id alone does not make two rows the same entry: id 3 with 90 and 120 stays two rows,
    // while id 1 with 260 twice becomes one and keeps the name that is not empty.
    const MergeCase cases[] = {
        {"a game in each copy",
         {{160, "Bob", 2}},
         {{260, "Ann", 1}},
         {{260, "Ann", 1}, {160, "Bob", 2}}},
        {"an entry both copies hold",
         {{260, "Ann", 1}, {160, "Bob", 2}},
         {{300, "Cy", 3}, {260, "Ann", 1}},
         {{300, "Cy", 3}, {260, "Ann", 1}, {160, "Bob", 2}}},
        {"named in one copy only", {{260, "Ann", 1}}, {{260, "", 1}}, {{260, "Ann", 1}}},
        {"the same id given in both copies to two games",
         {{90, "Bob", 3}},
         {{120, "Ann", 3}},
         {{120, "Ann", 3}, {90, "Bob", 3}}},
        {"equal scores: the other copy's first",
         {{100, "Bob", 5}},
         {{100, "Ann", 4}},
         {{100, "Ann", 4}, {100, "Bob", 5}}},
        {"more than the table holds: the best stay",
         {{50, "a", 1}, {40, "b", 2}, {30, "c", 3}, {20, "d", 4}},
         {{45, "e", 5}, {35, "f", 6}, {25, "g", 7}, {15, "h", 8}},
         {{50, "a", 1}, {45, "e", 5}, {40, "b", 2}, {35, "f", 6}}},
    };
    for (const MergeCase& c : cases) {
        platform::SettingsStore into, from;
        store(into, c.into, 4, 10);
        store(from, c.from, 4, 20);
        ASSERT_TRUE(app::web::mergeStoredScores(into, from)) << c.what;
        EXPECT_EQ(rowsOf(into, 4), c.merged) << c.what;
        // The best score is merged apart from the rows: 10 and 20 give 20, even where a row holds
        // 300.
        EXPECT_EQ(into.getInt(game::UIManager::kHighScoresKey), 20) << c.what;
    }
}

// Each copy leads in one respect: `into` has the better best score, `from` the higher last id.
// Last ids 7 and 9 make the next one 10, so a new entry cannot take an id from either copy.
TEST(StoredMerge, TheBestScoreIsNeverLoweredAndNewIdsStayAboveBothCopies) {
    platform::SettingsStore into, from;
    store(into, {{300, "Ann", 7}}, 8, 300);
    store(from, {{100, "Bob", 9}}, 8, 100);
    ASSERT_TRUE(app::web::mergeStoredScores(into, from));
    EXPECT_EQ(into.getInt(game::UIManager::kHighScoresKey), 300);
    EXPECT_EQ(frontend::nextEntryId(into), 10);
    EXPECT_EQ(rowsOf(into, 8), (std::vector<Row>{{300, "Ann", 7}, {100, "Bob", 9}}));
}

}  // namespace
