// --levels FILE: what the game accepts as a level file, and what it refuses
// before any window opens.

#include "app/scenes/game/game_data.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

// Hands files to the level loader and checks its return value, error text and log. Directories,
// devices and a file over the size limit must fail with an exact message that names the path,
// while a small file with a byte order mark and an empty level loads with a warning.
TEST(LevelsOption, RefusesDirectoriesDevicesAndOversizeFilesByWhatTheyAre) {
    TempFolder tmp;
    const fs::path big = tmp.path / "big.txt";
    std::ofstream(big) << "1\n--\n";
    // 200 << 20 is 209,715,200 bytes, far beyond the 4 MB that the message names.
    fs::resize_file(big, std::size_t{200} << 20);  // sparse: nothing to read but the refusal
    struct Case {
        std::string file;
        std::string error;
    };
    const Case cases[] = {
        {tmp.path.string(), tmp.path.string() + " is a directory, not a file"},
        {"/dev/zero", "/dev/zero is a device or other special file, not a file"},
        {big.string(), big.string() + " is larger than 4 MB; it cannot be a file of ours"},
    };
    for (const Case& c : cases) {
        platform::Resources resources;
        std::string error;
        EXPECT_FALSE(app::loadGameData(resources, c.file, error)) << c.file;
        EXPECT_EQ(error, c.error);
    }
}

TEST(LevelsOption, TakesAFileWithAByteOrderMarkAndWarnsOfALevelWithoutBricks) {
    TempFolder tmp;
    const fs::path file = tmp.path / "levels.txt";
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF"
                                          << "1,1\n--\n0,0,0\n--\n";
    platform::Resources resources;
    std::string error;
    platform::log::Capture log;
    platform::log::setQuiet(true);
    EXPECT_TRUE(app::loadGameData(resources, file.string(), error)) << error;
    platform::log::setQuiet(false);
    EXPECT_TRUE(
        log.contains(file.string() + ":4: level 2 has no bricks; it counts as cleared at once"));
}
