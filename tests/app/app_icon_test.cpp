// The game's icon keeps to what a maskable icon must: the background fills
// the whole square, opaque, and the picture stays inside the circle that
// every mask shape keeps.

#include "assets/sprites/app_icon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class AppIcon : public ::testing::TestWithParam<int> {};

TEST_P(AppIcon, FillsTheSquareAndKeepsThePictureInsideTheSafeCircle) {
    const int size = GetParam();
    const platform::Image icon = sprites::appIcon(size);
    ASSERT_EQ(icon.width(), size);
    ASSERT_EQ(icon.height(), size);
    const float centre = static_cast<float>(size) / 2.0f;
    const float safe = sprites::kAppIconSafeRadius * static_cast<float>(size);
    int outsideChanged = 0, insideDrawn = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const platform::Rgba p = icon.pixel(x, y);
            ASSERT_FLOAT_EQ(p.a, 1.0f) << x << "," << y;
            const bool background = std::abs(p.r - sprites::kAppIconBackground.r) < 0.01f &&
                                    std::abs(p.g - sprites::kAppIconBackground.g) < 0.01f &&
                                    std::abs(p.b - sprites::kAppIconBackground.b) < 0.01f;
            const float r = std::hypot(static_cast<float>(x) + 0.5f - centre,
                                       static_cast<float>(y) + 0.5f - centre);
            if (r > safe && !background) ++outsideChanged;
            if (r <= safe && !background) ++insideDrawn;
        }
    EXPECT_EQ(outsideChanged, 0);
    // Bricks, ball and paddle cover a good part of the safe circle.
    EXPECT_GT(insideDrawn, size * size / 10);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AppIcon, ::testing::Values(32, 192, 512));

}  // namespace
