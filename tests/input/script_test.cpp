// Input scripts: timed entries applied when due, and clear errors naming the line.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "input_scene.h"
#include "tests/support/temp_folder.h"

using namespace input_test;

namespace {

// Loads input scripts into a headless Input and runs frames to see the entries applied, or
// compares the message for a line that does not parse. An entry starts with a frame number or a
// time in seconds, followed by a command. Loading puts entries in a queue, behind those of earlier
// scripts; each frame takes the ones that are due, and pendingScriptEntries() counts the rest. A
// script with an error adds nothing to the queue.
TEST(Script, EntriesApplyAtTheirFrameOrTime) {
    InputScene s;
    const std::string err = scriptError(s.input, R"(# a short game
2     click 540 900          # launch
3     touch down 100 500
10    touch up 100 500
0.25s key press Escape
20    touch down 900 500 4
21    quit
)");
    ASSERT_EQ(err, "");
    // Six entries from seven lines: the first is only a comment, and a # after a command starts
    // one too.
    EXPECT_EQ(s.input.pendingScriptEntries(), 6u);

    s.frame();
    EXPECT_FALSE(s.input.primaryPressed());
    s.frame();  // frame 2
    EXPECT_TRUE(s.input.primaryPressed());
    EXPECT_TRUE(s.input.pointerPressed());
    EXPECT_EQ(s.input.pointerPosition(), Vec2(540, 900));
    s.frame();  // frame 3: the click's release, the touch's start
    EXPECT_TRUE(s.input.pointerReleased());
    ASSERT_NE(s.touch(0), nullptr);
    EXPECT_EQ(s.touch(0)->phase, TouchPhase::Began);
    s.frame(7);  // frame 10
    EXPECT_EQ(s.touch(0)->phase, TouchPhase::Ended);

    // 0.25 s: the first frame that begins at or after it is frame 16 (15/60 s).
    s.frame(5);
    // Frame 15 begins at 14/60 s, about 0.233, which is still before 0.25.
    EXPECT_FALSE(s.input.keyPressed(Key::Escape));
    s.frame();
    EXPECT_EQ(s.world.clock().frameCount(), 16);
    EXPECT_TRUE(s.input.keyPressed(Key::Escape));

    s.frame(4);  // frame 20
    // The number after the position is the touch's id, 4 here; the touch on frame 3 gave none and
    // got id 0.
    ASSERT_NE(s.touch(4), nullptr);
    EXPECT_FALSE(s.world.quitRequested());
    s.frame();
    EXPECT_TRUE(s.world.quitRequested());
    EXPECT_EQ(s.input.pendingScriptEntries(), 0u);
}

TEST(Script, TextAndPointerEntries) {
    InputScene s;
    s.input.startTextInput();
    ASSERT_EQ(scriptError(s.input,
                          "1 text \"Say \\\"hi\\\" \\\\o/\"\n"
                          "1 pointer down 10.5 20\n"
                          "2 pointer move 30 40\n"
                          "3 pointer up 30 40\n"),
              "");
    s.frame();
    EXPECT_EQ(s.input.textThisFrame(), "Say \"hi\" \\o/");
    EXPECT_TRUE(s.input.pointerHeld());
    EXPECT_EQ(s.input.pointerPosition(), Vec2(10.5f, 20));
    s.frame();
    // The pointer also appears among the touches, under its own id. It went down in frame 1 and is
    // still held, so the move gives it the phase Moved.
    EXPECT_EQ(s.touch(Input::kMouseTouchId)->phase, TouchPhase::Moved);
    s.frame();
    EXPECT_TRUE(s.input.pointerReleased());
}

// Wheel turns of one frame add up, and last only that frame.
TEST(Script, WheelEntries) {
    InputScene s;
    ASSERT_EQ(scriptError(s.input, "1 wheel 1\n1 wheel 0.5\n2 wheel -3\n"), "");
    // 1 and 0.5 add up in frame 1, -3 stands alone in frame 2, and frame 3 has no entry and reads
    // 0.
    const float expected[] = {1.5f, -3.0f, 0.0f};
    for (float steps : expected) {
        s.frame();
        EXPECT_EQ(s.input.wheelSteps(), steps);
    }
}

// Entries that come due in one frame apply in the order they were written,
// whatever their times, and a script loaded later follows one loaded before.
TEST(Script, EntriesDueTogetherApplyInTheOrderTheyWereWritten) {
    InputScene s;
    s.input.startTextInput();
    // Runs past frames 1, 2 and 4 and past 0.05 s before loading, so entries with those times are
    // overdue and all apply together in frame 6.
    s.frame(5);
    ASSERT_EQ(scriptError(s.input,
                          "4 text \"d\"\n"
                          "0.05s text \"s\"\n"
                          "1 text \"a\"\n"
                          "7 text \"-later\"\n"
                          "0.1s text \"-soon\"\n"),
              "");
    ASSERT_EQ(scriptError(s.input,
                          "2 text \"b\"\n"
                          "7 text \"-then\"\n"
                          "0.1s text \"-now\"\n"
                          "6 text \"c\"\n"),
              "");
    struct Frame {
        const char* text;
        std::size_t pending;
    };
    // Frame 6 begins at 5/60 s, frame 7 at 0.1 s.
    const Frame expected[] = {{"dsabc", 4}, {"-later-soon-then-now", 0}, {"", 0}};
    for (const Frame& f : expected) {
        s.frame();
        EXPECT_EQ(s.input.textThisFrame(), f.text) << "frame " << s.world.clock().frameCount();
        EXPECT_EQ(s.input.pendingScriptEntries(), f.pending);
    }
}

// One broken script line with the message it must give; the test adds the lines around it.
struct BadLine {
    const char* text;
    const char* expected;  // the whole message
};

// Adds nothing to its base; it gives TEST_P its parameter type and ties it to the list of lines
// below.
class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheLineAndAddNothing) {
    InputScene s;
    const std::string text = std::string("1 click 1 1\n\n# fine so far\n") + GetParam().text + "\n";
    EXPECT_EQ(scriptError(s.input, text, "replay.txt"), GetParam().expected);
    EXPECT_EQ(s.input.pendingScriptEntries(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(
        BadLine{"5 key down Fo", "replay.txt:4: unknown key \"Fo\""},
        BadLine{"five click 1 2",
                "replay.txt:4: expected a frame number (1 or more) or seconds like 2.5s, got "
                "\"five\""},
        BadLine{"0 click 1 2",
                "replay.txt:4: expected a frame number (1 or more) or seconds like 2.5s, got "
                "\"0\""},
        BadLine{"1.5xs click 1 2", "replay.txt:4: expected seconds like 2.5s, got \"1.5xs\""},
        BadLine{"nans click 1 2", "replay.txt:4: expected seconds like 2.5s, got \"nans\""},
        BadLine{"infs click 1 2", "replay.txt:4: expected seconds like 2.5s, got \"infs\""},
        BadLine{"1e999s click 1 2", "replay.txt:4: expected seconds like 2.5s, got \"1e999s\""},
        BadLine{"99999999999999999999 click 1 2",
                "replay.txt:4: expected a frame number (1 or more) or seconds like 2.5s, got "
                "\"99999999999999999999\""},
        BadLine{"3 jump", "replay.txt:4: unknown command \"jump\""},
        BadLine{"3", "replay.txt:4: missing command after \"3\""},
        BadLine{"3 touch press 1 2",
                "replay.txt:4: touch needs down, move, up or cancel, got "
                "\"press\""},
        BadLine{"3 touch down 1", "replay.txt:4: missing y position"},
        BadLine{"3 touch down 1 two", "replay.txt:4: expected a y position, got \"two\""},
        BadLine{"3 touch down 1 2 x", "replay.txt:4: expected a touch id, got \"x\""},
        BadLine{"3 click 1 2 3", "replay.txt:4: unexpected \"3\" at the end"},
        BadLine{"3 text hello", "replay.txt:4: text needs a quoted string, like text \"ANNA\""},
        BadLine{"3 text \"open", "replay.txt:4: unterminated string"},
        BadLine{"3 key tap A", "replay.txt:4: key needs down, up or press, got \"tap\""},
        BadLine{"3 pad",
                "replay.txt:4: missing pad action (down, up, press, axis, connect or "
                "disconnect)"},
        BadLine{"3 pad tap A",
                "replay.txt:4: pad needs down, up, press, axis, connect or disconnect, got "
                "\"tap\""},
        BadLine{"3 pad press Select", "replay.txt:4: unknown pad button \"Select\""},
        BadLine{"3 pad down", "replay.txt:4: missing pad button"},
        BadLine{"3 pad press A one", "replay.txt:4: expected a pad id, got \"one\""},
        BadLine{"3 pad axis LeftZ 1", "replay.txt:4: unknown pad axis \"LeftZ\""},
        BadLine{"3 pad axis LeftX", "replay.txt:4: missing axis value"},
        BadLine{"3 pad axis LeftX 1.5",
                "replay.txt:4: expected an axis value from -1 to 1, got \"1.5\""},
        BadLine{"3 pad axis LeftX nan",
                "replay.txt:4: expected an axis value from -1 to 1, got \"nan\""},
        BadLine{"3 pad connect 1 2", "replay.txt:4: unexpected \"2\" at the end"},
        BadLine{"3 wheel", "replay.txt:4: missing wheel steps"},
        BadLine{"3 wheel up", "replay.txt:4: expected wheel steps from -100 to 100, got \"up\""},
        BadLine{"3 wheel 1e9", "replay.txt:4: expected wheel steps from -100 to 100, got \"1e9\""},
        BadLine{"3 wheel 1 2", "replay.txt:4: unexpected \"2\" at the end"}),
    // The case's name is its line, letters and digits kept.
    [](const auto& info) {
        // GoogleTest does not accept spaces or signs in these names and needs each to be
        // different. "3 jump" becomes 3_jump, so two lines that differ only in signs would clash.
        // The cast to unsigned char is needed because std::isalnum is undefined for negative
        // values.
        std::string name;
        for (const char c : std::string(info.param.text))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Script, LoadsFromAFileAndRefusesWhatIsNoScriptFile) {
    InputScene s;
    TempFolder tmp;
    const auto path = tmp.path / "replay.txt";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded. The \r\n endings check that no carriage return sticks to "Left", which
    // would make it an unknown key.
    std::ofstream(path) << "1 key down Left\r\n2 key up Left\r\n";
    EXPECT_EQ(scriptFileError(s.input, path), "");
    s.frame();
    EXPECT_TRUE(s.input.keyHeld(Key::Left));
    EXPECT_EQ(s.input.steeringKeys(), -1);
    s.frame();
    EXPECT_FALSE(s.input.keyHeld(Key::Left));

    const auto missing = tmp.path / "no_such_script.txt";
    // The part in parentheses is the usual POSIX wording for a missing file, so this expectation
    // depends on the platform.
    EXPECT_EQ(scriptFileError(s.input, missing),
              missing.string() + ": cannot be read (No such file or directory)");
    // Some systems let a directory be opened like a file and fail only on reading, so it has a
    // message of its own.
    EXPECT_EQ(scriptFileError(s.input, tmp.path),
              tmp.path.string() + " is a directory, not a file");
    // Both entries of the good file were applied in the two frames above, and the refused loads
    // added none.
    EXPECT_EQ(s.input.pendingScriptEntries(), 0u);
}

}  // namespace
