#include "platform/core/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

using namespace platform;
namespace fs = std::filesystem;

TEST(SettingsStore, MissingKeysReadZeroOrEmptyAndValuesRoundTrip) {
    SettingsStore store;
    EXPECT_EQ(store.getInt("HighScores"), 0);
    EXPECT_EQ(store.getString("HiScoreNames0"), "");
    store.setInt("HighScores", 1234);
    store.setString("HiScoreNames0", "Ann'; DROP TABLE settings; --");
    store.setString("empty", "");
    EXPECT_EQ(store.getInt("HighScores"), 1234);
    EXPECT_EQ(store.getString("HiScoreNames0"), "Ann'; DROP TABLE settings; --");
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("HighScores"), "");  // an integer key has no text
    store.setInt("HighScores", 5);
    EXPECT_EQ(store.getInt("HighScores"), 5);
}

TEST(SettingsStore, ValuesPersistAcrossRunsAndTwoStoresShareOneFile) {
    TempFolder tmp;
    const fs::path file = tmp.path / "nested" / "settings.db";
    {
        SettingsStore first(file);
        SettingsStore second(file);  // a second copy of the game
        first.setInt("HighScores", 70);
        second.setString("HiScoreNames0", "Bo");
        EXPECT_EQ(second.getInt("HighScores"), 70);
    }
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("HighScores"), 70);
    EXPECT_EQ(reopened.getString("HiScoreNames0"), "Bo");
}

TEST(SettingsStore, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
    TempFolder tmp;
    const fs::path file = tmp.path / "settings.db";
    {
        std::ofstream junk(file, std::ios::binary);
        junk << std::string(4096, '\x7f') << "this is not a database";
    }
    log::Capture capture;
    log::setQuiet(true);
    SettingsStore store(file);
    log::setQuiet(false);
    EXPECT_TRUE(capture.contains("moved aside"));
    EXPECT_EQ(store.file(), file);
    EXPECT_EQ(store.getInt("HighScores"), 0);
    store.setInt("HighScores", 3);
    EXPECT_EQ(SettingsStore(file).getInt("HighScores"), 3);
    int asides = 0;
    for (auto& entry : fs::directory_iterator(tmp.path))
        asides += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(asides, 1);
}
