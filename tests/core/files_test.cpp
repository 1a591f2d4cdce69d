/*
 * Checks reading and writing against real files in a temporary folder. A refused read must yield
 * no value and put a message with the path and the reason in the caller's error string. The size
 * limit is tested on both sides of its edge, and the folder and write calls are checked for what
 * they create and what they refuse to create.
 */
#include "platform/core/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/temp_folder.h"

using platform::readTextFile;
namespace fs = std::filesystem;

TEST(TextFile, ReadsAFileUpToTheLimitAndRefusesALargerOneUnread) {
    TempFolder tmp;
    const fs::path file = tmp.path / "levels.txt";
    // The temporary stream closes at the end of this statement, so all 7 bytes are in the file
    // before it is read.
    std::ofstream(file) << "1,1\n--\n";
    std::string error;
    EXPECT_EQ(readTextFile(file, 7, error).value_or("?"), "1,1\n--\n");
    EXPECT_FALSE(readTextFile(file, 6, error));
    EXPECT_EQ(error, file.string() + " is larger than 6 bytes; it cannot be a file of ours");
    // A huge sparse file is refused without reading it all.
    fs::resize_file(file, platform::kTextFileLimit + 1);
    EXPECT_FALSE(readTextFile(file, platform::kTextFileLimit, error));
    EXPECT_EQ(error, file.string() + " is larger than 4 MB; it cannot be a file of ours");
    // Exactly the limit is still accepted; one byte more was refused above.
    fs::resize_file(file, platform::kTextFileLimit);
    EXPECT_EQ(readTextFile(file, platform::kTextFileLimit, error).value_or("").size(),
              platform::kTextFileLimit);
}

TEST(TextFile, RefusesDirectoriesDevicesPipesAndMissingFilesSayingWhich) {
    TempFolder tmp;
    // A pipe without a writer: opening it to read would wait for one.
    const fs::path pipe = tmp.path / "script.fifo";
    // The owner may read the pipe, so a refusal cannot be put down to its permissions.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        std::string error;
    };
    const Case cases[] = {
        {tmp.path, tmp.path.string() + " is a directory, not a file"},
        {"/dev/zero", "/dev/zero is a device or other special file, not a file"},
        {pipe, pipe.string() + " is a pipe, not a file"},
        {tmp.path / "gone.txt",
         (tmp.path / "gone.txt").string() + ": cannot be read (No such file or directory)"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot match.
        std::string error;
        EXPECT_FALSE(readTextFile(c.path, platform::kTextFileLimit, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Files, WritesFilesAndFolders) {
    TempFolder tmp;
    const auto base = tmp.path / "files_test";
    std::string error;
    // Neither base nor its folder a exists yet, so one call has to make the whole chain.
    ASSERT_TRUE(platform::createFolder(base / "a" / "b", error)) << error;
    EXPECT_TRUE(platform::createFolder(base / "a" / "b", error));  // existing: no error
    ASSERT_TRUE(platform::writeFile(base / "a" / "b" / "f.bin", {1, 2, 3}, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(base / "a" / "b" / "f.bin"), 3u);
    // Writing does not create a parent folder that is absent.
    EXPECT_FALSE(platform::writeFile(base / "missing" / "f.bin", {1}, error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}
