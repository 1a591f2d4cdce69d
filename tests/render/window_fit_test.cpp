// The first window fits the display's usable area in the game's 9:16 shape.

#include "platform/render/window_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::DisplayArea;
using platform::fitWindow;
using platform::WindowPlace;

// A usable area is x, y, width and height in that order, and x and y need not be zero. The name
// becomes the test's suffix, so it must be unique and hold only letters, digits and underscores.
struct Display {
    const char* name;
    DisplayArea usable;
};

class WindowFit : public ::testing::TestWithParam<Display> {};

TEST_P(WindowFit, TheWindowLiesInsideTheUsableAreaInNineBySixteenCentred) {
    const DisplayArea a = GetParam().usable;
    const WindowPlace p = fitWindow(a, 9.0f / 16.0f, 0.85f);
    EXPECT_GE(p.x, a.x);
    EXPECT_GE(p.y, a.y);
    EXPECT_LE(p.x + p.width, a.x + a.width);
    EXPECT_LE(p.y + p.height, a.y + a.height);
    // Sides are whole pixels, so the ratio can't be exact: 348 / 619 is 0.5622 against 0.5625.
    EXPECT_NEAR(static_cast<float>(p.width) / p.height, 9.0f / 16.0f, 0.005f);
    // Centred, with room above for a title bar.
    EXPECT_NEAR(p.x - a.x, a.x + a.width - (p.x + p.width), 1);
    // An odd remainder can't be halved: 728 - 619 leaves 109, so the margins are 54 and 55.
    EXPECT_NEAR(p.y - a.y, a.y + a.height - (p.y + p.height), 1);
    EXPECT_GE(p.y - a.y, 30);
}

// Only NarrowWindowArea is limited by its width: 85 % of 1400 is 1190 high, which would need about
// 669 of the 400 pixels across.
INSTANTIATE_TEST_SUITE_P(Displays, WindowFit,
                         ::testing::Values(Display{"Laptop1366x768WithTaskBar", {0, 0, 1366, 728}},
                                           Display{"Laptop1366x768WithMenuBar", {0, 28, 1366, 740}},
                                           Display{"FullHd", {0, 0, 1920, 1040}},
                                           Display{"PortraitMonitor", {0, 0, 1080, 1880}},
                                           Display{"SecondScreenRightOfTheFirst",
                                                   {1920, 0, 1280, 984}},
                                           Display{"NarrowWindowArea", {0, 0, 400, 1400}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowFit, OnA1366x768LaptopItTakesMostOfTheHeight) {
    const WindowPlace p = fitWindow({0, 0, 1366, 728}, 9.0f / 16.0f, 0.85f);
    // 0.85 * 728 is 618.8, rounded up to 619; 9/16 of that is 348.2, giving 348.
    EXPECT_EQ(p.height, 619);
    EXPECT_EQ(p.width, 348);
}

}  // namespace
