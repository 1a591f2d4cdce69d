// A real store with a damaged page, and a key whose kind of value changes.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/core/settings_store.h"
#include "tests/support/temp_folder.h"

using namespace platform;
namespace fs = std::filesystem;

TEST(SettingsStoreDamage, ADatabaseWithADamagedPageIsMovedAside) {
    TempFolder folder;
    const fs::path file = folder.path / "settings.db";
    {
        // The scope closes the store before the file is touched, so the rows sit in the main file
        // and not in a -wal beside it.
        SettingsStore store(file);
        // Enough rows to fill several pages.
        for (int i = 0; i < 400; ++i)
            EXPECT_TRUE(
                store.setString("HiScoreNames" + std::to_string(i), std::string(40, 'a' + i % 26)));
    }
    // Offset 3 * 4096 = 12288 must lie inside the file, or the scribble would only append bytes
    // and damage no stored page.
    ASSERT_GT(fs::file_size(file), 3 * 4096u);
    {
        // Scribble over the fourth page: still an SQLite file by its header.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // Opening with in and out together does not truncate, so the first 12288 bytes, the header
        // among them, stay as they were.
        f.seekp(3 * 4096);
        const std::string junk(4096, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }

    log::Capture capture;
    SettingsStore reopened(file);
    EXPECT_TRUE(capture.contains("moved aside"));
    // Row 7 was stored as forty letters 'h', so an empty answer shows that the fresh store starts
    // without the old rows.
    EXPECT_EQ(reopened.getString("HiScoreNames7"), "");
    EXPECT_TRUE(reopened.setInt("HighScores", 42));
    EXPECT_EQ(reopened.getInt("HighScores"), 42);
    int asides = 0;
    for (const auto& entry : fs::directory_iterator(folder.path))
        asides += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(asides, 1);
}

TEST(SettingsStoreDamage, AnIntegerWrittenOverAStringReadsBackAsNoString) {
    SettingsStore store;
    EXPECT_TRUE(store.setString("HiScoreNames0", "ANNA"));
    EXPECT_TRUE(store.setInt("HiScoreNames0", 7));
    // The kind of the last write wins: the old text must not show through the integer, nor the 7
    // through "BO" further down.
    EXPECT_EQ(store.getString("HiScoreNames0"), "");
    EXPECT_EQ(store.getInt("HiScoreNames0"), 7);
    EXPECT_TRUE(store.setString("HiScoreNames0", "BO"));
    EXPECT_EQ(store.getInt("HiScoreNames0"), 0);
    EXPECT_EQ(store.getString("HiScoreNames0"), "BO");
}
