/*
 * Checks the functions that build the HUD's lines: scores are padded with zeros to five digits and
 * never cut, and a target count above its goal, like 12 / 7, is printed as given.
 */
#include "game/hud_text.h"

#include <gtest/gtest.h>

using namespace game::hud;

TEST(HudText, ScoreLinesPadToFiveDigitsAndShowLongerNumbersWhole) {
    const std::pair<int, const char*> cases[] = {
        {0, "00000"}, {10, "00010"}, {99999, "99999"}, {123450, "123450"}};
    for (auto [value, digits] : cases) {
        EXPECT_EQ(scoreLine(value), std::string("SCORE:") + digits);
        EXPECT_EQ(hiScoreLine(value), std::string("Hi Score:") + digits);
    }
}

TEST(HudText, LivesLevelAndTargetLines) {
    EXPECT_EQ(livesLine(3), "LIVES: 3");
    EXPECT_EQ(levelLine(1), "Level:  1");
    EXPECT_EQ(targetLine(0, 40), "TARGET: 0 / 40");
    EXPECT_EQ(targetLine(12, 7), "TARGET: 12 / 7");
}
