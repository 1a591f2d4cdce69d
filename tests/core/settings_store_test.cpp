/*
 * Checks the everyday behaviour of the settings store: reading and writing both kinds of value,
 * sharing one file, replacing a damaged one, raising a number and counting commits. Stores made
 * without a path work in memory, and those given a path lie in a temporary folder of the test.
 * Where a value has to be on disk, a second store is opened on the same path and asked for it,
 * since the writing store's own answer would not prove that.
 */
#include "platform/core/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

using namespace platform;
namespace fs = std::filesystem;

TEST(SettingsStore, MissingKeysReadZeroOrEmptyAndValuesRoundTrip) {
    SettingsStore store;
    EXPECT_EQ(store.getInt("HighScores"), 0);
    EXPECT_EQ(store.getString("HiScoreNames0"), "");
    EXPECT_TRUE(store.setInt("HighScores", 1234));
    // The quote would end an SQL literal, so this text comes back whole only if the store never
    // pastes values unescaped into its statements.
    EXPECT_TRUE(store.setString("HiScoreNames0", "Ann'; DROP TABLE settings; --"));
    EXPECT_TRUE(store.setString("empty", ""));
    EXPECT_EQ(store.getInt("HighScores"), 1234);
    EXPECT_EQ(store.getString("HiScoreNames0"), "Ann'; DROP TABLE settings; --");
    // getString answers "" for an empty text and for a missing key alike. hasKey tells them apart.
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("HighScores"), "");  // an integer key has no text
    EXPECT_TRUE(store.setInt("HighScores", 5));
    EXPECT_EQ(store.getInt("HighScores"), 5);
}

TEST(SettingsStore, ValuesPersistAcrossRunsAndTwoStoresShareOneFile) {
    TempFolder tmp;
    // The "nested" folder does not exist yet, so the store has to create it.
    const fs::path file = tmp.path / "nested" / "settings.db";
    {
        SettingsStore first(file);
        SettingsStore second(file);  // a second copy of the game
        EXPECT_TRUE(first.setInt("HighScores", 70));
        EXPECT_TRUE(second.setString("HiScoreNames0", "Bo"));
        EXPECT_EQ(second.getInt("HighScores"), 70);
    }
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("HighScores"), 70);
    EXPECT_EQ(reopened.getString("HiScoreNames0"), "Bo");
}

TEST(SettingsStore, CorruptFilesAreMovedAsideWithTheirWalUnderNamesOfTheirOwn) {
    TempFolder tmp;
    const fs::path file = tmp.path / "settings.db";
    // Overwrites whatever is at the path, a working store included, and puts a -wal beside it.
    // Both streams are closed when the lambda returns, so the store finds complete files. The -wal
    // name is built on a copy, which leaves `file` as it is.
    auto writeJunk = [&] {
        std::ofstream junk(file, std::ios::binary);
        junk << std::string(4096, '\x7f') << "this is not a database";
        std::ofstream(fs::path(file) += "-wal", std::ios::binary) << "pages of the old store";
    };
    log::Capture capture;
    log::setQuiet(true);
    writeJunk();
    {
        SettingsStore store(file);
        EXPECT_TRUE(capture.contains("moved aside"));
        EXPECT_EQ(store.file(), file);
        EXPECT_EQ(store.getInt("HighScores"), 0);
        EXPECT_TRUE(store.setInt("HighScores", 3));
        EXPECT_EQ(SettingsStore(file).getInt("HighScores"), 3);
    }
    // A second damaged store in the same second keeps the first one's aside.
    writeJunk();
    SettingsStore again(file);
    log::setQuiet(false);
    int asides = 0, wals = 0;
    for (auto& entry : fs::directory_iterator(tmp.path)) {
        const auto name = entry.path().filename().string();
        if (name.find(".corrupt-") == std::string::npos || name.ends_with("-shm")) continue;
        const bool wal = name.ends_with("-wal");
        asides += !wal;
        wals += wal;
        if (wal) {
            std::ifstream in(entry.path());
            // The old text shows that the -wal was moved as it was. Left behind, it would lie
            // beside the fresh database under the name SQLite uses for that database's own log.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
                      "pages of the old store");
        }
    }
    EXPECT_EQ(asides, 2);
    EXPECT_EQ(wals, 2);
}

struct RaiseCase {
    const char* name;
    std::optional<std::int64_t> storedInt;  // nothing: absent
    // At most one of the two stored values is set in a case. With neither, the key is absent.
    const char* storedText;                 // set instead of an integer when not null
    std::int64_t raisedTo;
    std::int64_t expected;
};

class RaiseInt : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(RaiseInt, KeepsTheLargerOfTheStoredAndTheNew) {
    const RaiseCase& c = GetParam();
    TempFolder tmp;
    SettingsStore store(tmp.path / "settings.db");
    if (c.storedInt) {
        EXPECT_TRUE(store.setInt("HighScores", *c.storedInt));
    }
    if (c.storedText) {
        EXPECT_TRUE(store.setString("HighScores", c.storedText));
    }
    EXPECT_TRUE(store.raiseInt("HighScores", c.raisedTo));
    EXPECT_EQ(store.getInt("HighScores"), c.expected);
    // Read through a second store while the first is still open, so the value must already be
    // committed to the file.
    EXPECT_EQ(SettingsStore(tmp.path / "settings.db").getInt("HighScores"), c.expected);
}

// In BeyondTheIntRange the stored value is 1 << 40, whose low 32 bits are all zero: cut to 32 bits
// it would read as 0 and lose to 40. In AStringThere the text counts as no integer, so 40 replaces
// it.
INSTANTIATE_TEST_SUITE_P(Cases, RaiseInt,
                         ::testing::Values(RaiseCase{"Absent", std::nullopt, nullptr, 40, 40},
                                           RaiseCase{"Lower", 30, nullptr, 40, 40},
                                           RaiseCase{"Equal", 40, nullptr, 40, 40},
                                           RaiseCase{"Higher", 50, nullptr, 40, 50},
                                           RaiseCase{"BeyondTheIntRange", std::int64_t{1} << 40,
                                                     nullptr, 40, std::int64_t{1} << 40},
                                           RaiseCase{"AStringThere", std::nullopt, "fifty", 40,
                                                     40}),
                         [](const auto& info) { return info.param.name; });

TEST(SettingsStore, CountsSyncedCommitsAndCallsTheWriteHooksAroundEach) {
    TempFolder tmp;
    SettingsStore store(tmp.path / "settings.db");
    std::vector<std::string> calls;
    store.setWriteHooks({[&] { calls.push_back("before"); }, [&] { calls.push_back("after"); }});
    const auto start = store.syncedCommits();
    EXPECT_TRUE(store.setInt("a", 1));
    EXPECT_TRUE(store.transaction([&] {
        EXPECT_TRUE(store.setInt("b", 2));
        EXPECT_TRUE(store.setString("c", "x"));
        EXPECT_TRUE(store.raiseInt("d", 3));
    }));
    (void)store.getInt("a");              // a read commits nothing
    // The key "d" holds 3 from the transaction, so raising it to 1 leaves it alone and still
    // counts as success.
    EXPECT_TRUE(store.raiseInt("d", 1));  // changes nothing, writes nothing
    // One commit for "a" and one for the whole transaction, though that holds three writes.
    EXPECT_EQ(store.syncedCommits() - start, 2u);
    // The first two pairs belong to the two commits. The last "before" has no "after": the raise
    // calls the first hook before it is known whether anything will change, and the second hook
    // follows a commit only.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after", "before", "after", "before"}));

    SettingsStore inMemory;
    EXPECT_TRUE(inMemory.setInt("a", 1));
    // A store in memory has no file to sync, so a successful write does not count.
    EXPECT_EQ(inMemory.syncedCommits(), 0u);
}
