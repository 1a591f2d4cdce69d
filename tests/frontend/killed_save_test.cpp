// A save of the high-score table killed on the way leaves the old table or
// the new one whole, never a mix.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "frontend/score_rows.h"
#include "platform/core/log.h"
#include "platform/core/settings_store.h"
#include "support/temp_folder.h"

namespace frontend_test {
namespace {

frontend::ScoreRows table(int top, const std::string& who) {
    frontend::ScoreRows rows;
    for (int i = 0; i < 8; ++i) {
        rows.values.push_back(top - 10 * i);
        rows.names.push_back(who + std::to_string(i));
    }
    return rows;
}

struct KillCase {
    const char* name;
    int rowsWritten;  // rows of the new table written before the kill
    bool committed;   // the whole save returned before the kill
};

class KilledSave : public ::testing::TestWithParam<KillCase> {
  protected:
    // Runs `save` in a child process that is killed at its end; the child
    // writes nothing else and runs no test code after it.
    template <class F>
    void inKilledChild(F save) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            platform::SettingsStore store(file());
            save(store);
            raise(SIGKILL);
            _exit(3);  // never reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    }
    std::filesystem::path file() const { return tmp.path / "settings.db"; }
    TempFolder tmp;
};

TEST_P(KilledSave, LeavesTheOldTableOrTheNewOneWhole) {
    const KillCase& c = GetParam();
    const frontend::ScoreRows before = table(900, "old");
    const frontend::ScoreRows after = table(5000, "new");
    {
        platform::SettingsStore store(file());
        ASSERT_TRUE(frontend::saveScoreRows(store, before));
    }
    inKilledChild([&](platform::SettingsStore& store) {
        if (c.committed) {
            (void)frontend::saveScoreRows(store, after);  // the parent reads what stands
            return;
        }
        frontend::ScoreRows part;
        part.values.assign(after.values.begin(), after.values.begin() + c.rowsWritten);
        part.names.assign(after.names.begin(), after.names.begin() + c.rowsWritten);
        // Dies inside the save's transaction, before it could commit.
        (void)store.transaction([&] {  // never returns
            frontend::writeScoreRows(store, part);
            raise(SIGKILL);
        });
    });
    platform::SettingsStore store(file());
    const frontend::ScoreRows found = frontend::readScoreRows(store, 8);
    const frontend::ScoreRows& expected = c.committed ? after : before;
    EXPECT_EQ(found.values, expected.values);
    EXPECT_EQ(found.names, expected.names);
}

INSTANTIATE_TEST_SUITE_P(Kills, KilledSave,
                         ::testing::Values(KillCase{"BeforeTheFirstRow", 0, false},
                                           KillCase{"Halfway", 4, false},
                                           KillCase{"AfterTheLastRowBeforeCommit", 8, false},
                                           KillCase{"AfterCommit", 8, true}),
                         [](const auto& info) { return info.param.name; });

// The save itself is one transaction: a write refused on the way (a full or
// failing disk) undoes the rows written before it.
TEST(ScoreSave, AWriteRefusedHalfwayLeavesTheOldTableWhole) {
    TempFolder tmp;
    const auto file = tmp.path / "settings.db";
    const frontend::ScoreRows before = table(900, "old");
    {
        platform::SettingsStore store(file);
        ASSERT_TRUE(frontend::saveScoreRows(store, before));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN "
                           "NEW.key = 'HiScoreNames4' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    platform::log::Capture quiet;
    platform::SettingsStore store(file);
    EXPECT_FALSE(frontend::saveScoreRows(store, table(5000, "new")));
    const frontend::ScoreRows found = frontend::readScoreRows(store, 8);
    EXPECT_EQ(found.values, before.values);
    EXPECT_EQ(found.names, before.names);
}

}  // namespace
}  // namespace frontend_test
