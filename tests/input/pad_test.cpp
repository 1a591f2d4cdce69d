// Pads: buttons and axes, the keys they stand for, hot-plug, the device the
// player used last, and pad entries in input scripts.

#include <gtest/gtest.h>

#include "input_scene.h"

using namespace input_test;

namespace {

// Checks how pad buttons and sticks work beside the keyboard in a headless Input. Some of them
// also act as keys, so keyHeld, steeringKeys and primaryPressed answer for the keyboard and the
// pads together. What is held is tracked for each pad number, and a key stays down until its last
// holder lets go or is pulled out. Events are injected directly or through script lines, and a
// frame has to run before they show.
TEST(Pad, ButtonsStandForTheirKeysWhileTheOthersAreThePadsOwn) {
    struct Case {
        PadButton button;
        Key key;  // Key::Unknown: none
    };
    const Case cases[] = {{PadButton::A, Key::Enter},       {PadButton::B, Key::Escape},
                          {PadButton::DpadUp, Key::Up},     {PadButton::DpadDown, Key::Down},
                          {PadButton::DpadLeft, Key::Left}, {PadButton::DpadRight, Key::Right},
                          {PadButton::Start, Key::Unknown}, {PadButton::X, Key::Unknown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(padButtonName(c.button)));
        InputScene s;
        s.input.injectPadButton(c.button, true);
        s.frame();
        EXPECT_TRUE(s.input.padPressed(c.button));
        EXPECT_TRUE(s.input.padHeld(c.button));
        if (c.key != Key::Unknown) {
            EXPECT_TRUE(s.input.keyPressed(c.key));
            EXPECT_TRUE(s.input.keyHeld(c.key));
        }
        // True for Start and X as well, although they stand for no key.
        EXPECT_TRUE(s.input.anyKeyOrButtonHeld());
        s.frame();
        EXPECT_FALSE(s.input.padPressed(c.button));
        EXPECT_TRUE(s.input.padHeld(c.button));
        s.input.injectPadButton(c.button, false);
        s.frame();
        EXPECT_FALSE(s.input.padHeld(c.button));
        if (c.key != Key::Unknown) {
            EXPECT_TRUE(s.input.keyReleased(c.key));
        }
        EXPECT_FALSE(s.input.anyKeyOrButtonHeld());
    }
}

// The hold on Left passes from the keyboard to pad 3 and then to pad 4 without a gap, so there is
// no release until the last of them lets go. steeringKeys() gives -1 for left, 1 for right and 0
// for neither.
TEST(Pad, AKeyIsHeldWhileTheKeyboardOrAnyPadHoldsIt) {
    InputScene s;
    s.input.injectKey(Key::Left, true);
    s.input.injectPadButton(PadButton::DpadLeft, true, 3);
    s.frame();
    s.input.injectKey(Key::Left, false);
    s.frame();
    EXPECT_TRUE(s.input.keyHeld(Key::Left));
    EXPECT_EQ(s.input.steeringKeys(), -1);
    // Goes down before pad 3 lets go, both within one frame, so the button has a holder throughout
    // and counts as no new press.
    s.input.injectPadButton(PadButton::DpadLeft, true, 4);  // a second pad
    s.input.injectPadButton(PadButton::DpadLeft, false, 3);
    s.frame();
    EXPECT_TRUE(s.input.keyHeld(Key::Left));
    EXPECT_FALSE(s.input.padPressed(PadButton::DpadLeft));  // held throughout
    s.input.injectPadButton(PadButton::DpadLeft, false, 4);
    s.frame();
    EXPECT_TRUE(s.input.keyReleased(Key::Left));
    EXPECT_EQ(s.input.steeringKeys(), 0);
}

TEST(Pad, TheLeftStickHoldsAnArrowKeyPastHalfWayUntilNearlyBack) {
    struct Step {
        PadAxis axis;
        float value;
        int steering;  // steeringKeys() after it
        bool up;       // Up held
    };
    // The steps share one scene and build on each other, because pressing and letting go have
    // different limits: 0.45 is too little, 0.55 holds Right, 0.31 keeps it and 0.29 drops it. On
    // a fresh scene 0.31 would hold nothing. The gap keeps a stick near one limit from pressing
    // again and again. Up is positive on LeftY, and the right stick holds no key.
    const Step steps[] = {{PadAxis::LeftX, 0.45f, 0, false},  {PadAxis::LeftX, 0.55f, 1, false},
                          {PadAxis::LeftX, 0.31f, 1, false},  {PadAxis::LeftX, 0.29f, 0, false},
                          {PadAxis::LeftX, -0.8f, -1, false}, {PadAxis::LeftY, 0.7f, -1, true},
                          {PadAxis::LeftX, 0.0f, 0, true},    {PadAxis::LeftY, -0.7f, 0, false},
                          {PadAxis::RightX, 1.0f, 0, false}};
    InputScene s;
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string(padAxisName(st.axis)) + " " + std::to_string(st.value));
        s.input.injectPadAxis(st.axis, st.value);
        s.frame();
        // The axis is reported as injected, with no rounding to zero: 0.29 can still be read
        // although it no longer holds a key.
        EXPECT_EQ(s.input.padAxis(st.axis), st.value);
        EXPECT_EQ(s.input.steeringKeys(), st.steering);
        EXPECT_EQ(s.input.keyHeld(Key::Up), st.up);
    }
    // Still held from LeftY at -0.7; the last step moved the right stick only.
    EXPECT_TRUE(s.input.keyHeld(Key::Down));
}

TEST(Pad, PulledOutItLetsGoOfAllItHeldAndSaysSoForOneFrame) {
    InputScene s;
    s.input.injectPadConnected(2, true);
    s.frame();
    EXPECT_EQ(s.input.padCount(), 1);
    EXPECT_FALSE(s.input.padDisconnected());
    // Gives pad 2 one hold of each kind to lose: a button that acts as a key, one that does not,
    // and a stick pushed far enough to hold Up.
    s.input.injectPadButton(PadButton::DpadRight, true, 2);
    s.input.injectPadButton(PadButton::Start, true, 2);
    s.input.injectPadAxis(PadAxis::LeftY, 0.9f, 2);
    s.frame();
    ASSERT_EQ(s.input.steeringKeys(), 1);
    // Another pad plugged in changes nothing.
    s.input.injectPadConnected(5, true);
    s.frame();
    EXPECT_EQ(s.input.padCount(), 2);
    EXPECT_FALSE(s.input.padDisconnected());
    EXPECT_EQ(s.input.steeringKeys(), 1);
    EXPECT_TRUE(s.input.padHeld(PadButton::Start));

    // No release events follow from a pad that is gone, so disconnecting has to clear its buttons
    // and axes itself; otherwise Right would go on steering.
    s.input.injectPadConnected(2, false);
    s.frame();
    EXPECT_TRUE(s.input.padDisconnected());
    EXPECT_EQ(s.input.padCount(), 1);
    EXPECT_EQ(s.input.steeringKeys(), 0);
    EXPECT_FALSE(s.input.keyHeld(Key::Up));
    EXPECT_FALSE(s.input.padHeld(PadButton::Start));
    EXPECT_EQ(s.input.padAxis(PadAxis::LeftY), 0.0f);
    EXPECT_FALSE(s.input.anyKeyOrButtonHeld());
    s.frame();
    EXPECT_FALSE(s.input.padDisconnected());
    // A pad that is not there cannot be pulled out.
    s.input.injectPadConnected(9, false);
    s.frame();
    EXPECT_FALSE(s.input.padDisconnected());
}

TEST(Pad, SpaceEnterUpAndTheirPadButtonsArePrimaryPresses) {
    struct Case {
        const char* line;
        bool press;
    };
    // Left and the left stick pushed to the left count too, while Down does not. A stick counts
    // once it is far enough to hold its key, so LeftY at 1 is a press and at 0.4 is not.
    const Case cases[] = {
        {"key press Space", true},     {"key press Enter", true},   {"key press Up", true},
        {"key press Left", true},      {"pad press A", true},       {"pad press DpadUp", true},
        {"pad axis LeftY 1", true},    {"pad axis LeftX -1", true}, {"key press Down", false},
        {"key press Escape", false},   {"pad press B", false},      {"pad press Start", false},
        {"pad axis LeftY 0.4", false}, {"pad axis RightY 1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        InputScene s;
        ASSERT_EQ(scriptError(s.input, std::string("1 ") + c.line), "");
        s.frame();
        EXPECT_EQ(s.input.primaryPressed(), c.press);
    }
}

TEST(Pad, TheLastDeviceIsTheOneThatLastPlayed) {
    struct Step {
        const char* line;
        InputDevice device;
    };
    // The steps run on one scene, so a line that does not count must leave the device of the line
    // before. Escape, LeftShift, a pointer move and a stick at 0.2 do not count; Space, Right, pad
    // A, a stick at -0.9, a touch and a click do. A click is reported as Touch, like a finger.
    const Step steps[] = {{"key press Escape", InputDevice::Touch},  // nothing played yet
                          {"key press Space", InputDevice::Keyboard},
                          {"pad axis LeftX 0.2", InputDevice::Keyboard},  // a resting stick
                          {"pad press A", InputDevice::Pad},
                          {"pointer move 5 5", InputDevice::Pad},
                          {"key press LeftShift", InputDevice::Pad},
                          {"touch down 100 100 3", InputDevice::Touch},
                          {"pad axis LeftX -0.9", InputDevice::Pad},
                          {"key down Right", InputDevice::Keyboard},
                          {"click 10 10", InputDevice::Touch}};
    InputScene s;
    EXPECT_EQ(s.input.lastDevice(), InputDevice::Touch);
    for (const Step& st : steps) {
        SCOPED_TRACE(st.line);
        // frameCount() is the number of frames already run, so adding 1 makes the line due in the
        // very next frame.
        ASSERT_EQ(
            scriptError(s.input, std::to_string(s.world.clock().frameCount() + 1) + " " + st.line),
            "");
        s.frame();
        EXPECT_EQ(s.input.lastDevice(), st.device);
    }
}

TEST(Pad, ScriptEntriesDriveItWithTheirPadNumber) {
    InputScene s;
    // The last number is the pad's and may be left out. Lines without it go to a pad other than 1,
    // which is why the count reaches 2 once pad 1 presses B.
    ASSERT_EQ(scriptError(s.input, R"(1 pad connect
2 pad down B 1
3 pad up B 1
4 pad press Start
4 pad axis LeftTrigger 0.25 1
5 pad disconnect 1
)"),
              "");
    s.frame();
    EXPECT_EQ(s.input.padCount(), 1);
    s.frame();
    EXPECT_EQ(s.input.padCount(), 2);  // pad 1 came with its button
    EXPECT_TRUE(s.input.keyPressed(Key::Escape));
    s.frame();
    EXPECT_TRUE(s.input.keyReleased(Key::Escape));
    s.frame();
    EXPECT_TRUE(s.input.padPressed(PadButton::Start));
    // Set on pad 1 but asked for without a pad number, so the answer covers the connected pads; it
    // falls back to 0 when pad 1 goes.
    EXPECT_EQ(s.input.padAxis(PadAxis::LeftTrigger), 0.25f);
    s.frame();
    EXPECT_TRUE(s.input.padDisconnected());
    EXPECT_EQ(s.input.padAxis(PadAxis::LeftTrigger), 0.0f);
    EXPECT_EQ(s.input.padCount(), 1);
}

TEST(Pad, NamesRoundTripIgnoringCase) {
    // Starts at 0, unlike the loop over the keys: each value below Count has a name that reads
    // back.
    for (int i = 0; i < static_cast<int>(PadButton::Count); ++i) {
        const auto b = static_cast<PadButton>(i);
        EXPECT_EQ(padButtonFromName(padButtonName(b)), b);
    }
    for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i) {
        const auto a = static_cast<PadAxis>(i);
        EXPECT_EQ(padAxisFromName(padAxisName(a)), a);
    }
    EXPECT_EQ(padButtonFromName("dpadleft"), PadButton::DpadLeft);
    EXPECT_EQ(padButtonFromName("Select"), std::nullopt);
    EXPECT_EQ(padAxisFromName("lefttrigger"), PadAxis::LeftTrigger);
}

}  // namespace
