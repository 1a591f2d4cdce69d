// Copies of the game sharing one data folder: every save of the high-score
// table merges into what is stored, a rename finds its own entry, and a store
// written by an earlier version is read and kept.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frontend/new_leader_board.h"
#include "frontend/score_rows.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/settings_store.h"
#include "platform/core/world.h"
#include "platform/ui/text_label.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace frontend_test {
namespace {

namespace fs = std::filesystem;

// One copy of the game: its own world and store on the shared file, and a
// table of `rows` rows. It waits for the others as long as it takes (on a
// busy machine eight copies saving at once can keep one waiting past the
// game's own timeout; what is tested here is that no save undoes another).
class Copy {
  public:
    Copy(const fs::path& file, int rows) {
        world_.useSettings(
            std::make_unique<platform::SettingsStore>(file, std::chrono::minutes(1)));
        platform::GameObject& o = world_.createObject("HighScores");
        board_ = &o.addComponent<frontend::newLeaderBoard>();
        for (int i = 0; i < rows; ++i) {
            board_->hiScores.emplace_back(
                world_.createObject("Score", &o).addComponent<platform::TextLabel>());
            board_->hiScoreNameText.emplace_back(
                world_.createObject("Name", &o).addComponent<platform::TextLabel>());
        }
    }
    // The menu opens: the table is read.
    void openMenu() { board_->Load(); }
    // A game's score offered under the empty name field, then named by the
    // player, as the menu does it; the row it entered at (-2: not renamed).
    int enter(int score, const std::string& name) {
        const int row = board_->CheckForHighScores(score, "");
        return row < 0 || board_->RenameEntry(row, name) ? row : -2;
    }
    frontend::newLeaderBoard& board() { return *board_; }
    platform::SettingsStore& store() { return world_.settings(); }

  private:
    platform::World world_{1};
    frontend::newLeaderBoard* board_ = nullptr;
};

using Entries = std::set<std::pair<int, std::string>>;

Entries storedEntries(const fs::path& file, int rows) {
    platform::SettingsStore store(file);
    const frontend::ScoreRows table =
        frontend::readScoreRows(store, static_cast<std::size_t>(rows));
    Entries out;
    for (int i = 0; i < rows; ++i)
        if (table.values[i] > 0) out.insert({table.values[i], table.names[i]});
    return out;
}

class SharedTable : public ::testing::Test {
  protected:
    fs::path file() const { return tmp.path / "settings.db"; }
    TempFolder tmp;
};

TEST_F(SharedTable, AnEntryMadeByAnotherCopySinceTheMenuOpenedIsKept) {
    Copy a(file(), 8), b(file(), 8);
    a.openMenu();
    b.openMenu();
    EXPECT_EQ(b.enter(150, "BEA"), 0);
    EXPECT_EQ(a.enter(160, "ANNA"), 0);
    EXPECT_EQ(storedEntries(file(), 8), (Entries{{160, "ANNA"}, {150, "BEA"}}));
    // The menu shows what is stored after its save.
    EXPECT_EQ(a.board().hiscoreValues, (std::vector<int>{160, 150, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(a.board().names()[1], "BEA");
    EXPECT_EQ(a.board().hiScoreNameText[1]->text(), "BEA");
}

TEST_F(SharedTable, ARenameFindsItsOwnEntryAfterAnotherCopyPushedItDown) {
    Copy a(file(), 8), b(file(), 8);
    a.openMenu();
    b.openMenu();
    const int row = a.board().CheckForHighScores(160, "");
    ASSERT_EQ(row, 0);
    b.enter(170, "BEA");  // while A's player types
    EXPECT_TRUE(a.board().RenameEntry(row, "ANNA"));
    EXPECT_EQ(storedEntries(file(), 8), (Entries{{170, "BEA"}, {160, "ANNA"}}));
    EXPECT_EQ(a.board().names()[0], "BEA");
    EXPECT_EQ(a.board().names()[1], "ANNA");
}

TEST_F(SharedTable, ARenameOfAnEntryNoLongerStoredOrPastTheEndWritesNothing) {
    Copy a(file(), 2), b(file(), 2);
    a.openMenu();
    const int row = a.board().CheckForHighScores(100, "");
    b.enter(300, "B1");
    b.enter(200, "B2");  // A's entry has dropped out of the table
    platform::log::Capture log;
    const auto commits = a.store().syncedCommits();
    for (const int at : {row, 2, 7, -1}) EXPECT_FALSE(a.board().RenameEntry(at, "ANNA")) << at;
    EXPECT_EQ(a.store().syncedCommits(), commits);
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(storedEntries(file(), 2), (Entries{{300, "B1"}, {200, "B2"}}));
}

TEST_F(SharedTable, AnEntryTheStoreRefusesShowsAndTakesItsNameForThisRun) {
    Copy a(file(), 8);
    a.enter(500, "OLD");
    sqlite3* db = nullptr;  // a disk that takes no more (as if full)
    ASSERT_EQ(sqlite3_open(file().string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON settings "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    platform::log::Capture log;
    platform::log::setQuiet(true);
    const int row = a.board().CheckForHighScores(900, "");
    EXPECT_EQ(row, 0);
    EXPECT_FALSE(a.board().RenameEntry(row, "ANNA"));
    platform::log::setQuiet(false);
    EXPECT_EQ(a.board().hiscoreValues[0], 900);
    EXPECT_EQ(a.board().hiScoreNameText[0]->text(), "ANNA");
    EXPECT_EQ(a.board().names()[1], "OLD");
    EXPECT_EQ(storedEntries(file(), 8), (Entries{{500, "OLD"}}));
}

TEST_F(SharedTable, EightCopiesFinishingGamesAtOnceKeepEveryEntry) {
    constexpr int kCopies = 8, kGames = 20, kRows = kCopies * kGames;
    StartingGate gate;
    std::vector<pid_t> copies;
    for (int k = 0; k < kCopies; ++k) {
        copies.push_back(forkChild([&, k] {
            platform::log::Capture log;
            platform::log::setQuiet(true);
            Copy copy(file(), kRows);
            gate.wait();
            for (int game = 0; game < kGames; ++game) {
                copy.openMenu();
                if (copy.enter(1 + k * kGames + game,
                               "c" + std::to_string(k) + "g" + std::to_string(game)) < 0) {
                    for (const auto& l : log.lines()) std::cerr << l << "\n";
                    return 1;
                }
            }
            return 0;
        }));
    }
    gate.open();
    for (const pid_t c : copies) EXPECT_EQ(waitChild(c), 0);
    Entries expected;
    for (int k = 0; k < kCopies; ++k)
        for (int game = 0; game < kGames; ++game)
            expected.insert(
                {1 + k * kGames + game, "c" + std::to_string(k) + "g" + std::to_string(game)});
    const Entries kept = storedEntries(file(), kRows);
    std::size_t whole = 0;
    for (const auto& e : kept) whole += expected.count(e);
    std::cout << "entries kept whole by " << kCopies << " copies: " << whole << " of " << kRows
              << "\n";
    EXPECT_EQ(kept, expected);
}

TEST_F(SharedTable, AStoreWrittenByAnEarlierVersionIsReadAndKeptWhole) {
    // The table layout and keys as an earlier version wrote them.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().string().c_str(), &db), SQLITE_OK);
    std::string sql =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value "
        "TEXT);"
        "INSERT INTO settings VALUES('HighScores', 900, NULL);";
    for (int i = 0; i < 8; ++i)
        sql += "INSERT INTO settings VALUES('HiScoreValues" + std::to_string(i) + "', " +
               std::to_string(900 - 100 * i) + ", NULL);INSERT INTO settings VALUES('HiScoreNames" +
               std::to_string(i) + "', NULL, 'p" + std::to_string(i) + "');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    platform::log::Capture log;
    {
        Copy copy(file(), 8);
        copy.openMenu();
        EXPECT_EQ(copy.board().hiscoreValues,
                  (std::vector<int>{900, 800, 700, 600, 500, 400, 300, 200}));
        EXPECT_EQ(copy.enter(650, "NEW"), 3);
        EXPECT_EQ(copy.store().getInt("HighScores"), 900);
    }
    EXPECT_FALSE(log.contains("moved aside"));
    EXPECT_EQ(storedEntries(file(), 8), (Entries{{900, "p0"},
                                                 {800, "p1"},
                                                 {700, "p2"},
                                                 {650, "NEW"},
                                                 {600, "p3"},
                                                 {500, "p4"},
                                                 {400, "p5"},
                                                 {300, "p6"}}));
}

}  // namespace
}  // namespace frontend_test
