// Touches and their phases, from fingers, the mouse and the steering keys.

#include <gtest/gtest.h>

#include "input_scene.h"

using namespace input_test;

namespace {

using P = TouchPhase;

// Each step injects at most one event, runs a frame and then reads the state, so every check sees
// exactly one transition: Began, Stationary, Moved, Ended, gone.
TEST(Touches, GoThroughTheirPhasesFrameByFrame) {
    InputScene s;
    s.input.injectTouch(0, P::Began, {100, 200});
    s.frame();
    // An assertion that stops the test, because the next lines index the list and an empty one
    // would be read out of bounds.
    ASSERT_EQ(s.input.touches().size(), 1u);
    EXPECT_EQ(s.input.touches()[0].phase, P::Began);
    EXPECT_EQ(s.input.touches()[0].position, Vec2(100, 200));
    EXPECT_TRUE(s.input.primaryPressed());

    // Nothing is injected for this frame: a finger that rests must leave Began by itself, or
    // primaryPressed() would report a second press.
    s.frame();
    EXPECT_EQ(s.touch(0)->phase, P::Stationary);
    EXPECT_FALSE(s.input.primaryPressed());

    s.input.injectTouch(0, P::Moved, {150, 200});
    s.frame();
    EXPECT_EQ(s.touch(0)->phase, P::Moved);
    EXPECT_EQ(s.touch(0)->position, Vec2(150, 200));

    // The release point differs from the last move, (160, 210) against (150, 200), so the check
    // proves that the position comes from the ending event itself.
    s.input.injectTouch(0, P::Ended, {160, 210});
    s.frame();
    EXPECT_EQ(s.touch(0)->phase, P::Ended);
    EXPECT_EQ(s.touch(0)->position, Vec2(160, 210));

    // An ended touch stays listed for one frame, so that its end can be read, and is then dropped.
    s.frame();
    EXPECT_TRUE(s.input.touches().empty());
}

// Both events arrive before a single frame. The end has to wait for the next frame, otherwise code
// that polls once per frame would miss the tap: frame 1 shows Began, frame 2 Ended, frame 3
// nothing.
TEST(Touches, ATapWithinOneFrameIsReportedAsBeganThenEnded) {
    InputScene s;
    s.input.injectTouch(3, P::Began, {10, 10});
    s.input.injectTouch(3, P::Ended, {10, 10});
    s.frame();
    ASSERT_NE(s.touch(3), nullptr);
    EXPECT_EQ(s.touch(3)->phase, P::Began);
    EXPECT_TRUE(s.input.primaryPressed());
    s.frame();
    EXPECT_EQ(s.touch(3)->phase, P::Ended);
    s.frame();
    EXPECT_EQ(s.touch(3), nullptr);
}

// The touch with the higher id begins first, so a list sorted by id would put 2 in front and fail
// the check on index 0.
TEST(Touches, KeepTheOrderTheyBeganInAndReportCancellation) {
    InputScene s;
    s.input.injectTouch(7, P::Began, {900, 100});
    s.frame();
    s.input.injectTouch(2, P::Began, {100, 100});
    s.input.injectTouch(7, P::Cancelled, {900, 100});
    s.frame();
    ASSERT_EQ(s.input.touches().size(), 2u);
    EXPECT_EQ(s.input.touches()[0].id, 7);
    EXPECT_EQ(s.input.touches()[0].phase, P::Cancelled);
    EXPECT_EQ(s.input.touches()[1].phase, P::Began);
    s.frame();
    ASSERT_EQ(s.input.touches().size(), 1u);
    EXPECT_EQ(s.input.touches()[0].id, 2);
    // No key or button was injected; touch 2, still down, is enough to count as held.
    EXPECT_TRUE(s.input.anyKeyOrButtonHeld());
}

TEST(Mouse, StandsInForOneTouchAndDrivesThePointer) {
    InputScene s;
    s.input.injectPointer({300, 400}, true);
    s.frame();
    const Touch* t = s.touch(Input::kMouseTouchId);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, P::Began);
    EXPECT_TRUE(s.input.primaryPressed());
    EXPECT_TRUE(s.input.pointerPressed());
    EXPECT_TRUE(s.input.pointerHeld());
    EXPECT_EQ(s.input.pointerPosition(), Vec2(300, 400));

    // The button is still down at a new point, which is a move and not another press.
    s.input.injectPointer({320, 400}, true);
    s.frame();
    EXPECT_EQ(s.touch(Input::kMouseTouchId)->phase, P::Moved);
    EXPECT_FALSE(s.input.pointerPressed());

    // The position stays the same, so only the button's release can turn the phase to Ended.
    s.input.injectPointer({320, 400}, false);
    s.frame();
    EXPECT_EQ(s.touch(Input::kMouseTouchId)->phase, P::Ended);
    EXPECT_TRUE(s.input.pointerReleased());
    EXPECT_FALSE(s.input.pointerHeld());
    EXPECT_FALSE(s.input.anyKeyOrButtonHeld());
}

struct Steering {
    // Becomes the suffix of the test's name, so it must be unique and hold only characters that
    // googletest accepts there.
    const char* name;
    Key key;
    // What steeringKeys() must return while the key is held: -1 for left, 1 for right. With no
    // steering key held it is 0.
    int side;
};

class KeyboardSteering : public ::testing::TestWithParam<Steering> {};

TEST_P(KeyboardSteering, AHeldKeySteersItsWayAndItsPressLaunches) {
    const Steering st = GetParam();
    InputScene s;
    s.input.injectKey(st.key, true);
    s.frame();
    EXPECT_EQ(s.input.steeringKeys(), st.side);
    EXPECT_TRUE(s.input.primaryPressed());
    EXPECT_TRUE(s.input.touches().empty());  // keys are not touches
    // Steering lasts as long as the key is held, while the press counts in its first frame only.
    s.frame(3);
    EXPECT_EQ(s.input.steeringKeys(), st.side);
    EXPECT_FALSE(s.input.primaryPressed());
    s.input.injectKey(st.key, false);
    s.frame();
    EXPECT_EQ(s.input.steeringKeys(), 0);
}

// The prefix names this suite Keys/KeyboardSteering, which keeps it apart from the plain
// KeyboardSteering tests below that use no fixture.
INSTANTIATE_TEST_SUITE_P(Keys, KeyboardSteering,
                         ::testing::Values(Steering{"Left", Key::Left, -1},
                                           Steering{"A", Key::A, -1},
                                           Steering{"Right", Key::Right, 1},
                                           Steering{"D", Key::D, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The key pressed last steers; letting it go hands over to a key still held.
TEST(KeyboardSteering, TheKeyPressedLastSteersAndHandsOverOnRelease) {
    InputScene s;
    s.input.injectKey(Key::Right, true);
    s.frame();
    s.input.injectKey(Key::Left, true);
    s.frame();
    EXPECT_EQ(s.input.steeringKeys(), -1);
    // Right is not the key that steers now, so letting it go must change nothing.
    s.input.injectKey(Key::Right, false);
    s.frame();
    EXPECT_EQ(s.input.steeringKeys(), -1);
    s.input.injectKey(Key::D, true);
    s.frame();
    EXPECT_EQ(s.input.steeringKeys(), 1);
    s.input.injectKey(Key::D, false);
    s.frame();
    EXPECT_EQ(s.input.steeringKeys(), -1);  // back to Left, still held
    s.input.injectKey(Key::Left, false);
    s.frame();
    EXPECT_EQ(s.input.steeringKeys(), 0);
}

// A key that goes down and up before one frame still launches, but is no longer held when the
// frame is read, so it steers 0.
TEST(KeyboardSteering, AQuickTapStillPressesAndSteeringCanBeSwitchedOff) {
    InputScene s;
    s.input.injectKey(Key::Right, true);
    s.input.injectKey(Key::Right, false);
    s.frame();
    EXPECT_TRUE(s.input.primaryPressed());
    EXPECT_EQ(s.input.steeringKeys(), 0);

    // Switching steering off takes away both the direction and the launch, yet the key itself is
    // still reported as held.
    s.input.setKeyboardSteering(false);
    s.input.injectKey(Key::Left, true);
    s.frame();
    EXPECT_FALSE(s.input.primaryPressed());
    EXPECT_EQ(s.input.steeringKeys(), 0);
    EXPECT_TRUE(s.input.keyHeld(Key::Left));
}

}  // namespace

TEST(Pointer, ASecondaryButtonIsPressedForOneFrameAtItsPointAndNeverTouches) {
    InputScene s;
    s.input.injectSecondaryButton({300.0f, 400.0f}, true);
    s.frame();
    EXPECT_TRUE(s.input.secondaryPressed());
    // No pointer event was injected, so this position can only come from the button event.
    EXPECT_EQ(s.input.pointerPosition(), (Vec2{300.0f, 400.0f}));
    EXPECT_FALSE(s.input.primaryPressed());
    EXPECT_TRUE(s.input.touches().empty()) << "a right click neither steers nor launches";
    s.frame();
    EXPECT_FALSE(s.input.secondaryPressed()) << "held, it was pressed in one frame only";
    s.input.injectSecondaryButton({300.0f, 400.0f}, false);
    s.frame();
    EXPECT_FALSE(s.input.secondaryPressed());
    EXPECT_FALSE(s.input.anyKeyOrButtonHeld());
}

TEST(Clipboard, WithoutAWindowTheModuleKeepsItsOwn) {
    InputScene s;
    EXPECT_EQ(s.input.clipboardText(), "");
    s.input.setClipboardText("bxAQ");
    EXPECT_EQ(s.input.clipboardText(), "bxAQ");
    // The first scene is still alive and holds its text, so a clipboard shared between modules
    // would show up here.
    InputScene other;
    EXPECT_EQ(other.input.clipboardText(), "") << "each module its own";
}
