/*
 * Saves and loads lists of named levels in a temporary folder and checks both the result and the
 * bytes on disk. The grids go into one text file in the game's level format, the names into a
 * second file with one line for each level. Several tests make a save or load fail and then check
 * that the earlier file is still whole. The two that need process limits or lower rights do so in
 * a child process and read the outcome from its exit status.
 */
#include "editor/my_levels.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sstream>

#include "editor/level_edit.h"
#include "game/level_file.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using editor::MyLevel;

namespace {

std::string readAll(const fs::path& path) {
    // Binary mode keeps line ends as they are, so the comparisons see the exact bytes. A file that
    // can't be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& path, const std::string& text) {
    // The stream is a temporary: it closes at the end of this statement, so the text is written
    // out before the next step reads the file. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

MyLevel levelWith(std::string name, int bricks, int hitPoints = 2) {
    MyLevel level{std::move(name)};
    // Fills row by row, 12 cells to a row: 13 bricks are a full first row and one cell of the
    // second, and 204 fill all 17 rows.
    for (int i = 0; i < bricks; ++i) level.grid.set(i / 12, i % 12, hitPoints);
    return level;
}

std::vector<MyLevel> loaded(const fs::path& folder) {
    std::vector<MyLevel> levels;
    std::string error;
    // A failed load marks the test as failed but doesn't stop it; the caller still gets the list
    // as it stands.
    EXPECT_TRUE(editor::loadMyLevels(folder, levels, error)) << error;
    return levels;
}

}  // namespace

TEST(MyLevels, NoFileIsAnEmptyList) {
    TempFolder tmp;
    EXPECT_TRUE(loaded(tmp.path).empty());
    EXPECT_TRUE(loaded(tmp.path / "not made yet").empty());
}

TEST(MyLevels, AnEditedLevelSavedAndLoadedIsTheSame) {
    TempFolder tmp;
    editor::LevelEdit edit(levelWith("", 0).grid);
    edit.beginStroke();
    for (int c = 0; c < 12; ++c) edit.paint(16, c, 1 + c % 6);
    edit.endStroke();
    edit.paint(0, 0, 6);
    edit.paint(5, 5, 3);
    // Takes back only the paint at (5, 5). The stroke and the brick at (0, 0) remain, so the level
    // saved here is one with an undone step behind it.
    edit.undo();
    const std::vector<MyLevel> levels = {
        {"Bottom row", edit.grid()}, levelWith("Empty one", 0), levelWith("Strong", 30, 6)};
    std::string error;
    ASSERT_TRUE(editor::saveMyLevels(tmp.path, levels, error)) << error;
    EXPECT_EQ(loaded(tmp.path), levels);
    EXPECT_EQ(readAll(tmp.path / "my-levels-names.txt"), "Bottom row\nEmpty one\nStrong\n");
}

TEST(MyLevels, TheFileIsALevelFileThatPlaysTheSameGrids) {
    TempFolder tmp;
    // The first level's 13 bricks give a line of twelve 1s, a line with a single 1 and the closing
    // "--". The empty second level adds nothing but its own "--", and the third fills the grid to
    // its last row.
    const std::vector<MyLevel> levels = {levelWith("a", 13, 1), levelWith("b", 0),
                                         levelWith("c", 204, 4)};
    std::string error;
    ASSERT_TRUE(editor::saveMyLevels(tmp.path, levels, error)) << error;
    game::LevelFile file;
    ASSERT_TRUE(game::parseLevelFile(readAll(tmp.path / "my-levels.txt"), "f", file, error))
        << error;
    ASSERT_EQ(file.levels.size(), 3u);
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(file.levels[i], levels[i].grid);
    // Rows beyond the last brick are not stored.
    EXPECT_TRUE(
        readAll(tmp.path / "my-levels.txt").starts_with("1,1,1,1,1,1,1,1,1,1,1,1\n1\n--\n--\n"));
}

TEST(MyLevels, NamesAreOneLineOfAtMost24Characters) {
    // Control characters vanish without leaving a blank, so "two\nlines" closes up. Going by
    // length, the "twenty-five" text has 24 characters and passes whole, while the "twenty-six"
    // one has 25 and loses its last mark. A stray byte is dropped but the blanks on both sides
    // stay.
    const std::pair<const char*, const char*> cases[] = {
        {"Plain", "Plain"},
        {"  padded  ", "padded"},
        {"two\nlines\r", "twolines"},
        {"tab\tinside", "tabinside"},
        {"exactly twenty-four char", "exactly twenty-four char"},
        {"twenty-five characters!!", "twenty-five characters!!"},
        {"twenty-six characters!!!!", "twenty-six characters!!!"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},  // "été": three characters, five bytes
        {"cut \xc3", "cut"},                         // a character cut off at the end
        {"stray \x80 byte", "stray  byte"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(editor::cleanLevelName(in), out) << in;
    // The cut falls within the x's, so 24 characters are also 24 bytes here. Below, the same limit
    // gives 48 bytes, because it counts characters and doesn't split one.
    EXPECT_EQ(editor::cleanLevelName(std::string(30, 'x') + "\xc3\xa9").size(), 24u);
    std::string many;
    for (int i = 0; i < 30; ++i) many += "\xc3\xa9";
    EXPECT_EQ(editor::cleanLevelName(many).size(), 48u) << "24 characters of two bytes";
}

TEST(MyLevels, MissingOrEmptyNamesGoByNumber) {
    TempFolder tmp;
    writeText(tmp.path / "my-levels.txt", "1\n--\n2\n--\n3\n--\n");
    // The second name is an empty line and the third has no line at all; both must fall back to
    // the level's number, counted from 1.
    writeText(tmp.path / "my-levels-names.txt", "First\n\n");
    const auto levels = loaded(tmp.path);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].name, "First");
    EXPECT_EQ(levels[1].name, "LEVEL 2");
    EXPECT_EQ(levels[2].name, "LEVEL 3");
}

TEST(MyLevels, AFileTheReaderRejectsGivesItsReasonAndCanBeKeptAside) {
    TempFolder tmp;
    const std::string broken = "1,2\n1,x\n--\n";
    writeText(tmp.path / "my-levels.txt", broken);
    writeText(tmp.path / "my-levels-names.txt", "Mine\n");
    // Starts with a level in it to show that a failed load empties the list instead of leaving old
    // content there.
    std::vector<MyLevel> levels = {levelWith("stale", 1)};
    std::string error;
    EXPECT_FALSE(editor::loadMyLevels(tmp.path, levels, error));
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(error, "my-levels.txt:2: field 2 \"x\" is not an integer");

    // The second round finds the first kept file in place and must take the next free number, or
    // it would overwrite that file. The broken text is written anew each time because keeping it
    // aside moves it away.
    for (int round = 1; round <= 2; ++round) {
        writeText(tmp.path / "my-levels.txt", broken);
        fs::path keptAs;
        ASSERT_TRUE(editor::keepMyLevelsAside(tmp.path, keptAs, error)) << error;
        EXPECT_EQ(keptAs.filename(), "my-levels.txt.kept-" + std::to_string(round));
        EXPECT_EQ(readAll(keptAs), broken) << "kept whole, never deleted";
        EXPECT_FALSE(fs::exists(tmp.path / "my-levels.txt"));
        EXPECT_TRUE(loaded(tmp.path).empty()) << "a fresh start";
    }
    // The names move aside together with the grids, and the second round leaves the first kept
    // copy as it was.
    EXPECT_EQ(readAll(tmp.path / "my-levels-names.txt.kept-1"), "Mine\n");
}

TEST(MyLevels, HoldsAtMost200Levels) {
    TempFolder tmp;
    std::vector<MyLevel> levels(200, levelWith("x", 1));
    std::string error;
    ASSERT_TRUE(editor::saveMyLevels(tmp.path, levels, error)) << error;
    EXPECT_EQ(loaded(tmp.path).size(), 200u);
    levels.push_back(levelWith("one too many", 1));
    EXPECT_FALSE(editor::saveMyLevels(tmp.path, levels, error));
    EXPECT_NE(error.find("at most 200"), std::string::npos) << error;
    EXPECT_EQ(loaded(tmp.path).size(), 200u) << "the saved file stays";

    // A file made longer by hand is refused with the line where it went over.
    std::string text = readAll(tmp.path / "my-levels.txt") + "1\n--\n";
    writeText(tmp.path / "my-levels.txt", text);
    std::vector<MyLevel> read;
    EXPECT_FALSE(editor::loadMyLevels(tmp.path, read, error));
    EXPECT_NE(error.find("my-levels.txt:402: the file holds more than 200 levels"),
              std::string::npos)
        << error;
}

TEST(MyLevels, ASaveThatHitsAFileSizeLimitKeepsThePreviousFileWhole) {
    TempFolder tmp;
    const std::vector<MyLevel> before = {levelWith("Old", 5)};
    std::string error;
    ASSERT_TRUE(editor::saveMyLevels(tmp.path, before, error)) << error;
    const std::string oldText = readAll(tmp.path / "my-levels.txt");

    // Exit codes of the child. Silent means that the save did fail, but with a reason that doesn't
    // mention the file size.
    enum { Refused = 0, Accepted = 1, Silent = 2 };
    // Runs in a child because the size limit and the signal setting apply to the whole process and
    // would otherwise hit the tests that follow.
    const int status = waitChild(forkChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // 64 bytes, far less than the new levels need. By default SIGXFSZ ends the process when a
        // write passes the limit; with the signal ignored, the write fails with "File too large"
        // and the save can report it.
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string why;
        const std::vector<MyLevel> bigger(50, levelWith("New", 200, 3));
        if (editor::saveMyLevels(tmp.path, bigger, why)) return static_cast<int>(Accepted);
        return why.find("File too large") != std::string::npos ? static_cast<int>(Refused)
                                                               : static_cast<int>(Silent);
    }));
    EXPECT_EQ(status, Refused);
    EXPECT_EQ(readAll(tmp.path / "my-levels.txt"), oldText);
    EXPECT_EQ(loaded(tmp.path), before);
    // A failed save must not leave its half-written file behind either.
    for (const auto& entry : fs::directory_iterator(tmp.path))
        EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos)
            << entry.path();
}

TEST(MyLevels, AReadOnlyFolderRefusesTheSaveAndKeepsTheFile) {
    TempFolder tmp;
    const std::vector<MyLevel> before = {levelWith("Old", 5)};
    std::string error;
    ASSERT_TRUE(editor::saveMyLevels(tmp.path, before, error)) << error;
    ::chmod(tmp.path.c_str(), 0555);
    const int status = waitChild(forkChild([&] {
        // Root may write despite the folder's mode, so the child gives up root first. The group
        // goes before the user, since without root it could no longer change its group. Status 2
        // means that this failed, 1 that the save was wrongly accepted and 0 that it was refused.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
        std::string why;
        return editor::saveMyLevels(tmp.path, {levelWith("New", 9)}, why) ? 1 : 0;
    }));
    ::chmod(tmp.path.c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(loaded(tmp.path), before);
}

TEST(MyLevels, EachSetOfGridsHasItsOwnBestScoreKey) {
    const std::vector<MyLevel> a = {levelWith("a", 3)};
    std::vector<MyLevel> renamed = a;
    renamed[0].name = "other name";
    // Same name as in a but four bricks instead of three, so only the grid can make the keys
    // differ.
    const std::vector<MyLevel> b = {levelWith("a", 4)};
    EXPECT_EQ(editor::setBestKey(a), editor::setBestKey(renamed)) << "a name is no new set";
    EXPECT_NE(editor::setBestKey(a), editor::setBestKey(b));
    EXPECT_TRUE(editor::setBestKey(a).starts_with("MyLevelsBest-"));
}
