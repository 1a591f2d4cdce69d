#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/detail/font.h"
#include "platform/render/detail/text_layout.h"
#include "render_fixture.h"

namespace platform {
namespace {

using detail::layoutText;

// Every character 10 wide; ascent 8, descent -2, 12 from line to line.
class FixedMetrics : public detail::FontMetrics {
  public:
    float advance(char32_t) const override { return 10.0f; }
    float ascent() const override { return 8.0f; }
    float descent() const override { return -2.0f; }
    float lineHeight() const override { return 12.0f; }
};

TEST(TextLayout, AlignmentPlacesTheLinesInTheRectangle) {
    const UiRect rect{0, 0, 100, 50};
    struct Case {
        TextAlign align;
        float firstX;
        float baseline;
    };
    // "ab": 20 wide, 10 high (ascent 8 + descent 2).
    const Case cases[] = {
        {TextAlign::TopLeft, 0, 42}, {TextAlign::Top, 40, 42},    {TextAlign::TopRight, 80, 42},
        {TextAlign::Left, 0, 22},    {TextAlign::Center, 40, 22}, {TextAlign::BottomRight, 80, 2},
    };
    for (const Case& c : cases) {
        const auto laid = layoutText("ab", FixedMetrics(), rect, c.align, false);
        ASSERT_EQ(laid.glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(laid.glyphs[0].x, c.firstX) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(laid.glyphs[0].baseline, c.baseline) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(laid.glyphs[1].x, c.firstX + 10);
    }
}

TEST(TextLayout, LinesBreakAtNewlinesAndWrapBetweenWords) {
    const UiRect rect{0, 0, 75, 100};
    const auto manual = layoutText("ab\ncd", FixedMetrics(), rect, TextAlign::TopLeft, false);
    EXPECT_EQ(manual.lines, 2);
    EXPECT_FLOAT_EQ(manual.glyphs[2].x, 0);
    EXPECT_FLOAT_EQ(manual.glyphs[2].baseline, manual.glyphs[0].baseline - 12);

    // "one two three": "one two" is 70 wide and fits in 75; "three" wraps.
    const auto wrapped =
        layoutText("one two three", FixedMetrics(), rect, TextAlign::TopLeft, true);
    EXPECT_EQ(wrapped.lines, 2);
    EXPECT_EQ(wrapped.glyphs.size(), 11u);    // spaces are not glyphs
    EXPECT_FLOAT_EQ(wrapped.glyphs[6].x, 0);  // 't' of three starts the second line
    EXPECT_EQ(wrapped.glyphs[6].cp, U't');
    EXPECT_FLOAT_EQ(wrapped.box.width, 70);

    const auto unwrapped =
        layoutText("one two three", FixedMetrics(), rect, TextAlign::TopLeft, false);
    EXPECT_EQ(unwrapped.lines, 1);
    EXPECT_FLOAT_EQ(unwrapped.box.width, 130);  // overflows
    // A word longer than the rectangle keeps a line of its own.
    EXPECT_EQ(layoutText("abcdefghij k", FixedMetrics(), rect, TextAlign::TopLeft, true).lines, 2);
}

TEST(TextLayout, Utf8IsDecoded) {
    const auto laid = layoutText("é€", FixedMetrics(), {0, 0, 100, 20}, TextAlign::Left, false);
    ASSERT_EQ(laid.glyphs.size(), 2u);
    EXPECT_EQ(laid.glyphs[0].cp, U'é');
    EXPECT_EQ(laid.glyphs[1].cp, U'€');
}

// Glyphs come in drawing order, left to right.
TEST(TextLayout, RightToLeftRunsAreDrawnFromTheRight) {
    struct Case {
        const char* typed;
        std::u32string drawn;  // without spaces
    };
    const Case cases[] = {
        {"abc", U"abc"},
        {"שלום", U"םולש"},
        {"Ann שלום 42", U"Annםולש42"},
        {"שלום דני", U"ינדםולש"},
        {"(דני) ok", U"(ינד)ok"},  // the brackets turn round with the run
        {"שָׁלוֹם",
         U"\u05dd\u05d5\u05b9\u05dc\u05e9\u05b8\u05c1"},  // the points stay after their letters
        {"سلام!", U"مالس!"},  // trailing punctuation stays after the run
    };
    for (const Case& c : cases) {
        const auto laid =
            layoutText(c.typed, FixedMetrics(), {0, 0, 300, 20}, TextAlign::Left, false);
        std::u32string drawn;
        for (std::size_t i = 0; i < laid.glyphs.size(); ++i) {
            drawn += laid.glyphs[i].cp;
            if (i > 0) {
                EXPECT_GT(laid.glyphs[i].x, laid.glyphs[i - 1].x) << c.typed;
            }
        }
        EXPECT_TRUE(drawn == c.drawn) << c.typed;
    }
}

TEST(Fonts, TrueTypeGlyphsMapOneTexelToOnePixel) {
    detail::FontSystem fonts;
    ASSERT_TRUE(fonts.hasTrueType(FontStyle::Regular)) << "fonts-dejavu-core missing";
    for (int px : {11, 24, 57}) {
        std::vector<detail::TextQuad> quads;
        fonts.layout("Hg", px, FontStyle::Regular, TextAlign::Center, false, {0.3f, 0.7f, 200, 100},
                     quads);
        ASSERT_EQ(quads.size(), 2u);
        for (const auto& q : quads) {
            EXPECT_FALSE(q.solid);
            EXPECT_EQ(q.x0, std::floor(q.x0));
            EXPECT_EQ(q.y0, std::floor(q.y0));
            EXPECT_NEAR(q.x1 - q.x0, (q.u1 - q.u0) * 2048.0f, 1e-3f);
            EXPECT_NEAR(q.y1 - q.y0, (q.v0 - q.v1) * 2048.0f, 1e-3f);
        }
        // The capital is about as tall as the pixel size asks for.
        EXPECT_NEAR(quads[0].y1 - quads[0].y0, px * 0.73f, px * 0.12f + 1.0f);
    }
}

// Texts laid out again unchanged come from the last frame's layout; once the
// atlas fills and starts afresh, their glyphs are found where they now lie.
TEST(Fonts, ARepeatedLayoutFollowsTheAtlasWhenItStartsAfresh) {
    detail::FontSystem fonts;
    ASSERT_TRUE(fonts.hasTrueType(FontStyle::Regular)) << "fonts-dejavu-core missing";
    const UiRect rect{0, 0, 400, 200};
    const auto lay = [&](std::string_view text, int px) {
        std::vector<detail::TextQuad> quads;
        fonts.layout(text, px, FontStyle::Regular, TextAlign::Left, false, rect, quads);
        return quads;
    };
    const auto first = lay("A", 40);
    ASSERT_EQ(first.size(), 1u);
    fonts.beginFrame();
    const auto again = lay("A", 40);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].u0, first[0].u0);
    EXPECT_EQ(again[0].v0, first[0].v0);
    EXPECT_NE(lay("B", 40)[0].u0, first[0].u0) << "another text, other glyphs";

    // Large glyphs at ever new sizes until the atlas has no room left.
    for (int px = 100; px < 512; px += 3) lay("W", px);
    fonts.beginFrame();  // starts the atlas afresh
    lay("M", 60);        // now first in the atlas, where "A" was
    const auto after = lay("A", 40);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_FALSE(after[0].u0 == first[0].u0 && after[0].v0 == first[0].v0);
}

TEST(Fonts, WithoutFontFilesTheLineFontStillDrawsInsideTheBox) {
    detail::FontSystem fonts(false);
    EXPECT_FALSE(fonts.hasTrueType(FontStyle::Regular));
    std::vector<detail::TextQuad> quads;
    const UiRect rect{10, 20, 200, 40};
    fonts.layout("SCORE:00010", 24, FontStyle::Regular, TextAlign::Center, false, rect, quads);
    ASSERT_GT(quads.size(), 20u);
    for (const auto& q : quads) {
        EXPECT_TRUE(q.solid);
        EXPECT_GE(q.x0, rect.x);
        EXPECT_LE(q.x1, rect.x + rect.width);
        EXPECT_GE(q.y0, rect.y);
        EXPECT_LE(q.y1, rect.y + rect.height);
    }
}

TEST(TextLabelDrawing, GlyphPixelsLandInsideTheLabelsBox) {
    testing::HeadlessWorld h(216, 384);  // canvas scale 0.2
    GameObject& canvas = h.world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& labelObject = h.world.createObject("Label", &canvas);
    auto& rt = labelObject.addComponent<RectTransform>();
    rt.place({0.5f, 0.5f}, {0, 0}, {800, 200});  // screen x 28..188, y 172..212
    auto& label = labelObject.addComponent<TextLabel>("HELLO", 150.0f, Rgba{1, 1, 1, 1});
    h.frame();
    const Image screen = h.renderer->readScreen();
    int inside = 0, outside = 0;
    for (int y = 0; y < 384; ++y) {
        for (int x = 0; x < 216; ++x) {
            const bool ink = screen.pixel(x, 383 - y).r > 0.2f;
            const bool inBox = x >= 28 && x < 188 && y >= 172 && y < 212;
            (inBox ? inside : outside) += ink;
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(h.renderer->lastFrameStats().glyphs, 4);

    label.setText("");
    h.frame();
    int any = 0;
    const Image blank = h.renderer->readScreen();
    for (std::size_t i = 0; i < blank.pixels().size(); i += 4) any += blank.pixels()[i] > 50;
    EXPECT_EQ(any, 0);
}

}  // namespace
}  // namespace platform
