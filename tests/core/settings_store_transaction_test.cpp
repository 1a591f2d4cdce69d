/*
 * Checks that a transaction of the settings store takes effect as a whole or not at all, whether
 * its function ends normally, throws, or has one of its writes refused. The parameterized tests
 * run once in memory and once on a file, and the fixture opens the right kind of store. For the
 * file they also look through another store, to see what is on disk. The refused write needs a
 * file, because a second connection plants the trigger that causes it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/settings_store.h"
#include "tests/support/temp_folder.h"

using namespace platform;

namespace {

// The same transaction rules hold for a store in memory and one on a file.
class SettingsStoreTransaction : public ::testing::TestWithParam<bool> {
  protected:
    bool onFile() const { return GetParam(); }
    // On a file, each call opens the same path, so a second call sees what the first store
    // committed. In memory each call gives a new, empty store, which is why the tests reopen only
    // when onFile() is true.
    std::unique_ptr<SettingsStore> open() {
        return onFile() ? std::make_unique<SettingsStore>(tmp.path / "settings.db")
                        : std::make_unique<SettingsStore>();
    }
    TempFolder tmp;
};

// Makes every write of `key` fail from now on, as a full or failing disk would.
void refuseWritesOf(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // The trigger is stored in the database itself, so it also stops connections that are already
    // open. ABORT undoes the failing statement alone and leaves the surrounding transaction open,
    // so undoing the earlier writes is left to the store. The key is pasted in as it stands and
    // must not contain a quote.
    const std::string sql = std::string(
                                "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN "
                                "NEW.key = '") +
                            key + "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

TEST_P(SettingsStoreTransaction, AllWritesLandTogetherAndOthersSeeNoneBeforeTheEnd) {
    auto store = open();
    ASSERT_TRUE(store->setString("HiScoreNames1", "old"));
    const bool done = store->transaction([&] {
        EXPECT_TRUE(store->setInt("HiScoreValues0", 500));
        EXPECT_TRUE(store->setString("HiScoreNames0", "Ann"));
        EXPECT_TRUE(store->remove("HiScoreNames1"));
        EXPECT_TRUE(store->transaction(
            [&] { EXPECT_TRUE(store->setInt("HiScoreValues1", 100)); }));  // joins
        if (onFile()) {
            // A second connection sees committed data only, so it must still find the old name and
            // no new score.
            SettingsStore otherCopy(store->file());
            EXPECT_FALSE(otherCopy.hasKey("HiScoreValues0"));
            EXPECT_EQ(otherCopy.getString("HiScoreNames1"), "old");
        }
    });
    EXPECT_TRUE(done);
    auto check = [](const SettingsStore& s) {
        EXPECT_EQ(s.getInt("HiScoreValues0"), 500);
        EXPECT_EQ(s.getString("HiScoreNames0"), "Ann");
        EXPECT_EQ(s.getInt("HiScoreValues1"), 100);
        EXPECT_FALSE(s.hasKey("HiScoreNames1"));
    };
    check(*store);
    if (onFile()) {
        // The first store is closed before the file is opened again, so the values checked next
        // come from the file.
        store.reset();
        check(*open());
    }
}

TEST_P(SettingsStoreTransaction, ThrowingWritesRollBackAndTheExceptionGoesOn) {
    auto store = open();
    ASSERT_TRUE(store->setInt("HiScoreValues0", 900));
    EXPECT_THROW((void)store->transaction([&] {
        EXPECT_TRUE(store->setInt("HiScoreValues0", 1));
        EXPECT_TRUE(store->setString("HiScoreNames0", "lost"));
        throw std::runtime_error("table drawing failed");
    }),
                 std::runtime_error);
    // The 1 written before the throw must be gone, and the 900 from before the transaction must be
    // back.
    EXPECT_EQ(store->getInt("HiScoreValues0"), 900);
    EXPECT_FALSE(store->hasKey("HiScoreNames0"));
    // The store is not left inside the broken transaction.
    EXPECT_TRUE(store->transaction([&] { EXPECT_TRUE(store->setInt("HiScoreValues0", 950)); }));
    EXPECT_TRUE(store->setString("HiScoreNames0", "Bo"));
    if (onFile()) store = open();
    EXPECT_EQ(store->getInt("HiScoreValues0"), 950);
    EXPECT_EQ(store->getString("HiScoreNames0"), "Bo");
}

INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreTransaction, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnFile" : "InMemory"; });

TEST(SettingsStoreTransaction, OneRefusedWriteUndoesTheWholeTransaction) {
    TempFolder tmp;
    const auto file = tmp.path / "settings.db";
    SettingsStore store(file);
    ASSERT_TRUE(store.setInt("HiScoreValues0", 900));
    refuseWritesOf(file, "HiScoreNames0");
    log::Capture capture;
    log::setQuiet(true);
    // Starts as true so that the false checked below can only come from the last write, which also
    // proves that the function ran on after the refusal.
    bool later = true;
    const bool done = store.transaction([&] {
        EXPECT_TRUE(store.setInt("HiScoreValues0", 500));
        EXPECT_FALSE(store.setString("HiScoreNames0", "Ann"));
        // The trigger does not cover this key. The write is refused because the transaction has
        // already failed, and a late write must not slip in outside it.
        later = store.setInt("HiScoreValues1", 100);
    });
    log::setQuiet(false);
    EXPECT_FALSE(done);
    EXPECT_FALSE(later);
    EXPECT_TRUE(capture.contains("HiScoreNames0"));
    // The 500 was accepted when it was written, so reading 900 shows that the later refusal took
    // it back.
    EXPECT_EQ(SettingsStore(file).getInt("HiScoreValues0"), 900);
    EXPECT_FALSE(SettingsStore(file).hasKey("HiScoreValues1"));
    // Outside a transaction a refused write reports itself and the others go on.
    log::setQuiet(true);
    EXPECT_FALSE(store.setString("HiScoreNames0", "Ann"));
    log::setQuiet(false);
    // The same key was refused inside the failed transaction. Its success here shows that the
    // failure did not outlast that transaction.
    EXPECT_TRUE(store.setInt("HiScoreValues1", 100));
    EXPECT_EQ(SettingsStore(file).getInt("HiScoreValues1"), 100);
}
