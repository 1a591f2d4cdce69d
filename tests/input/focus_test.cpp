// The application's loss of focus (minimised, hidden, sent to the background)
// is a signal of one frame.

#include <gtest/gtest.h>

#include "input_scene.h"

namespace {

using namespace input_test;

TEST(Focus, ALossShowsForTheFrameItHappenedIn) {
    InputScene s;
    s.frame();
    EXPECT_FALSE(s.input.focusLost());
    s.input.injectFocusLost();
    s.frame();
    EXPECT_TRUE(s.input.focusLost());
    s.frame();
    EXPECT_FALSE(s.input.focusLost());
}

TEST(Focus, AScriptSendsTheGameToTheBackground) {
    InputScene s;
    ASSERT_EQ(scriptError(s.input, "3 background\n"), "");
    s.frame(2);
    EXPECT_FALSE(s.input.focusLost());
    s.frame();
    EXPECT_TRUE(s.input.focusLost());
}

}  // namespace
