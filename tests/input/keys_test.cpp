// Keys, held buttons and text input.

#include <gtest/gtest.h>

#include "input_scene.h"

using namespace input_test;

namespace {

// Injects keys, text and clipboard pastes into a headless Input and checks what the following
// frames report. Injected events wait until the next frame begins, and the answers then stand
// until the frame after it, so the tests inject, run a frame and ask. A press and typed text last
// one frame, while a held key lasts until its release is applied.
TEST(Keys, PressedInTheFirstFrameOnlyHeldUntilReleased) {
    InputScene s;
    s.input.injectKey(Key::Escape, true);
    s.frame();
    EXPECT_TRUE(s.input.keyPressed(Key::Escape));
    EXPECT_TRUE(s.input.keyHeld(Key::Escape));
    EXPECT_TRUE(s.input.anyKeyOrButtonHeld());
    EXPECT_FALSE(s.input.keyPressed(Key::Enter));

    s.frame();
    EXPECT_FALSE(s.input.keyPressed(Key::Escape));
    EXPECT_TRUE(s.input.keyHeld(Key::Escape));

    s.input.injectKey(Key::Escape, false);
    s.frame();
    EXPECT_TRUE(s.input.keyReleased(Key::Escape));
    EXPECT_FALSE(s.input.keyHeld(Key::Escape));
    EXPECT_FALSE(s.input.anyKeyOrButtonHeld());
}

// The release is put off by one frame, so a tap shorter than a frame is not lost: frame 1 shows
// the press, frame 2 the release.
TEST(Keys, APressAndReleaseWithinOneFrameIsSeenAsAPress) {
    InputScene s;
    s.input.injectKey(Key::Escape, true);
    s.input.injectKey(Key::Escape, false);
    s.frame();
    EXPECT_TRUE(s.input.keyPressed(Key::Escape));
    EXPECT_FALSE(s.input.keyReleased(Key::Escape));
    s.frame();
    EXPECT_TRUE(s.input.keyReleased(Key::Escape));
    EXPECT_FALSE(s.input.keyHeld(Key::Escape));
}

TEST(Keys, NamesRoundTripIgnoringCase) {
    // Leaves out the value 0, which has no name to read back; "Unknown" is refused below.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
    EXPECT_EQ(keyFromName("escape"), Key::Escape);
    EXPECT_EQ(keyFromName("f11"), Key::F11);
    EXPECT_EQ(keyFromName("Esc"), std::nullopt);
    EXPECT_EQ(keyFromName("Unknown"), std::nullopt);
}

TEST(TextInput, ArrivesOnlyWhileActiveAndLastsOneFrame) {
    InputScene s;
    // Dropped, not saved up: it does not appear in front of "ANNA" once text input is active.
    s.input.injectText("lost");
    s.frame();
    EXPECT_EQ(s.input.textThisFrame(), "");

    s.input.startTextInput();
    EXPECT_TRUE(s.input.textInputActive());
    s.input.injectText("AN");
    s.input.injectText("NA");
    // Backspace comes as a key press beside the text and takes nothing away from it.
    s.input.injectKey(Key::Backspace, true);
    s.frame();
    EXPECT_EQ(s.input.textThisFrame(), "ANNA");
    EXPECT_TRUE(s.input.keyPressed(Key::Backspace));
    s.frame();
    EXPECT_EQ(s.input.textThisFrame(), "");

    s.input.stopTextInput();
    s.input.injectText("X");
    s.frame();
    EXPECT_EQ(s.input.textThisFrame(), "");
}

TEST(TextInput, APasteTypesTheClipboardsFirstLineOnlyWhileTextInputIsActive) {
    struct Paste {
        const char* clipboard;
        Key modifier;
        Key key;
        const char* typed;
    };
    // The line ends before the first line break, whether \n or \r\n, so "Bo\r\nmore" types "Bo"
    // and a clipboard that starts with a break types nothing.
    const Paste cases[] = {
        {"Zoe", Key::LeftCtrl, Key::V, "Zoe"},
        {"Zoe", Key::RightCtrl, Key::V, "Zoe"},
        {"Zoe", Key::LeftShift, Key::Insert, "Zoe"},
        {"Ann\nsecond line", Key::LeftCtrl, Key::V, "Ann"},
        {"Bo\r\nmore", Key::LeftCtrl, Key::V, "Bo"},
        {"\nbelow", Key::LeftCtrl, Key::V, ""},
        {"Zoe", Key::LeftAlt, Key::V, ""},  // no paste, and a bare V types nothing
    };
    for (const Paste& c : cases) {
        InputScene s;
        s.input.setClipboardText(c.clipboard);
        s.input.startTextInput();
        // The modifier goes down first, so that it is already held when the key's press is handled
        // in the same frame.
        s.input.injectKey(c.modifier, true);
        s.input.injectKey(c.key, true);
        s.frame();
        EXPECT_EQ(s.input.textThisFrame(), c.typed)
            << c.clipboard << " with " << keyName(c.modifier);
    }
    InputScene s;
    s.input.setClipboardText("Zoe");
    s.input.injectKey(Key::LeftCtrl, true);
    s.input.injectKey(Key::V, true);
    s.frame();
    // Started only after the frame that had Ctrl+V, so a paste made too early must not turn up
    // late.
    s.input.startTextInput();
    EXPECT_EQ(s.input.textThisFrame(), "") << "no text input, no paste";
}

TEST(Input, InjectionTakesEffectAtTheNextFrameAndStaysForTheWholeFrame) {
    InputScene s;
    s.input.injectKey(Key::Space, true);
    EXPECT_FALSE(s.input.keyHeld(Key::Space));
    s.frame();
    s.input.injectKey(Key::Space, false);
    EXPECT_TRUE(s.input.keyHeld(Key::Space)) << "until the next frame begins";
}

}  // namespace
