/*
 * Fills settings.db with 4096 letters x, opens the folder and checks that the store's message
 * reaches the log and that settings can still be written.
 */
#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

TEST(DataFolder, WhatTheStoreSaysAtOpenReachesTheLogFile) {
    TempFolder tmp;
    const auto folder = tmp.path / "new";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before openDataFolder runs.
    std::ofstream(folder / "settings.db") << std::string(4096, 'x');
    platform::World world(1);
    platform::log::setQuiet(true);
    app::openDataFolder(world, folder, true);
    platform::log::setQuiet(false);
    EXPECT_TRUE(platform::log::attachFile({}));
    std::ifstream in(folder / "brixolan.log");
    const std::string log(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(log.find("moved aside"), std::string::npos) << log;
    EXPECT_TRUE(world.settings().setInt("HighScores", 1));
    EXPECT_EQ(world.settings().file(), folder / "settings.db");
}
