// The screen around the 9:16 field on phones and monitors of other shapes:
// each scene's backdrop reaches the window's edges (no band of one plain
// colour), the HUD and the pause button keep a margin of 3 % of the height
// from the top and bottom edges (the platform reports no safe area), and on
// a wide window the HUD's lines stand beside the field.

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app_world.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_label.h"

namespace {

struct Size {
    int width, height;
};

std::string named(Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class ScreenFit : public testing_app::AppWorld {
  protected:
    platform::Renderer& renderer() { return *world.module<platform::Renderer>(); }
    void resize(Size s) {
        renderer().window().resize(s.width, s.height);
        frames(2);
        ASSERT_EQ(world.screen().width, s.width);
        ASSERT_EQ(world.screen().height, s.height);
    }
};

class Backdrops : public ScreenFit,
                  public ::testing::WithParamInterface<std::tuple<const char*, Size>> {
  public:
    Backdrops() {
        const auto [scene, size] = GetParam();
        windowWidth = size.width;
        windowHeight = size.height;
        drawsFrames = true;
    }
};

// A row (or column) of the band outside the field whose pixels are all one
// colour is a plain band; every one of them must show something.
TEST_P(Backdrops, NoRowOrColumnOutsideTheFieldIsOnePlainColour) {
    const auto [scene, size] = GetParam();
    ASSERT_TRUE(world.loadSceneNow(scene));
    frames(30);
    const platform::Image frame = renderer().readScreen();
    ASSERT_EQ(frame.width(), size.width);
    const platform::PixelRect field = renderer().window().presentationArea();
    ASSERT_TRUE(field.width < size.width || field.height < size.height);
    const auto colour = [&](int x, int yFromBottom) {
        const platform::Rgba c = frame.pixel(x, frame.height() - 1 - yFromBottom);
        return std::tuple{static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                          static_cast<int>(c.b * 255 + 0.5f)};
    };
    int plain = 0, lines = 0;
    // Columns left and right of the field, rows above and below it; the one
    // next to each edge may hold the field's rounded last pixel.
    const auto outside = [](int i, int from, int length) {
        return i < from - 1 || i > from + length;
    };
    for (int x = 0; x < size.width; ++x) {
        if (!outside(x, field.x, field.width)) continue;
        std::set<std::tuple<int, int, int>> seen;
        for (int y = 0; y < size.height; ++y) seen.insert(colour(x, y));
        ++lines;
        plain += seen.size() == 1;
    }
    for (int y = 0; y < size.height; ++y) {
        if (!outside(y, field.y, field.height)) continue;
        std::set<std::tuple<int, int, int>> seen;
        for (int x = 0; x < size.width; ++x) seen.insert(colour(x, y));
        ++lines;
        plain += seen.size() == 1;
    }
    EXPECT_GT(lines, 0);
    EXPECT_EQ(plain, 0) << plain << " of " << lines << " lines outside the field are plain";
}

INSTANTIATE_TEST_SUITE_P(Screens, Backdrops,
                         ::testing::Combine(::testing::Values("Game", "Menu"),
                                            ::testing::Values(Size{390, 844}, Size{1366, 768},
                                                              Size{1920, 1080}, Size{2560, 1080})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    named(std::get<1>(info.param));
                         });

// The intro's space is sparse: single stars, not a pattern, so a line may
// hold none; each band as a whole shows them.
class IntroBackdrop : public ScreenFit, public ::testing::WithParamInterface<Size> {
  public:
    IntroBackdrop() {
        windowWidth = GetParam().width;
        windowHeight = GetParam().height;
        drawsFrames = true;
    }
};

TEST_P(IntroBackdrop, TheBandsBesideTheFieldShowSpace) {
    const Size size = GetParam();
    ASSERT_TRUE(world.loadSceneNow("Intro"));
    frames(60);
    const platform::Image frame = renderer().readScreen();
    const platform::PixelRect field = renderer().window().presentationArea();
    // The two bands: left and right of the field, or above and below it.
    const bool wide = field.width < size.width;
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        std::set<std::tuple<int, int, int>> seen;
        const int x0 = wide ? (side ? field.x + field.width + 1 : 0) : 0;
        const int x1 = wide ? (side ? size.width : field.x - 1) : size.width;
        const int y0 = wide ? 0 : (side ? field.y + field.height + 1 : 0);
        const int y1 = wide ? size.height : (side ? size.height : field.y - 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const platform::Rgba c = frame.pixel(x, y);
                seen.insert({static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                             static_cast<int>(c.b * 255 + 0.5f)});
            }
        EXPECT_GT(seen.size(), 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, IntroBackdrop,
                         ::testing::Values(Size{390, 844}, Size{1366, 768}, Size{1920, 1080},
                                           Size{2560, 1080}),
                         [](const auto& info) { return named(info.param); });

// One game, its window resized through the shapes of a phone and of
// monitors, as a player turning a phone or resizing a window does.
TEST_F(ScreenFit, TheHudKeepsItsMarginsAndStandsBesideTheFieldWhenThereIsRoom) {
    ASSERT_TRUE(world.loadSceneNow("Game"));
    frames(3);
    struct Case {
        Size size;
        bool beside;
    };
    const Case cases[] = {{{540, 960}, false},  {{390, 844}, false},  {{1366, 768}, true},
                          {{1920, 1080}, true}, {{2560, 1080}, true}, {{768, 1366}, false},
                          {{844, 390}, true},   {{540, 960}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(named(c.size));
        ASSERT_NO_FATAL_FAILURE(resize(c.size));
        const platform::PixelRect field = renderer().window().presentationArea();
        const float margin = 0.03f * static_cast<float>(c.size.height);
        for (const char* name : {"Score", "HiScore", "Lives", "Level", "Target", "PauseButton"}) {
            SCOPED_TRACE(name);
            platform::GameObject* o = world.findActiveByName(name);
            ASSERT_NE(o, nullptr);
            const auto* element = o->getComponent<platform::UiElement>();
            ASSERT_NE(element, nullptr);
            const platform::Canvas& canvas = *element->canvas();
            const platform::Vec2 lo = canvas.canvasToScreen(element->rect().min());
            const platform::Vec2 hi = canvas.canvasToScreen(element->rect().max());
            EXPECT_GE(lo.y, margin);
            EXPECT_LE(hi.y, static_cast<float>(c.size.height) - margin);
            EXPECT_GE(lo.x, 0.0f);
            EXPECT_LE(hi.x, static_cast<float>(c.size.width));
            if (std::string(name) == "PauseButton") continue;
            const bool besideField = hi.x <= static_cast<float>(field.x) + 0.5f;
            const bool inField = lo.x >= static_cast<float>(field.x) - 0.5f &&
                                 hi.x <= static_cast<float>(field.x + field.width) + 0.5f;
            EXPECT_EQ(besideField, c.beside);
            EXPECT_EQ(inField, !c.beside);
        }
    }
}

}  // namespace
