/*
 * Draws sprites in a headless world and checks single pixels of the finished frame, the frame's
 * statistics and the letterbox layout. A test adds a camera, places sprites through addSprite,
 * runs one frame and only then reads pixels, since h.pixel looks at the last frame drawn. Pixel
 * positions count from the bottom left and are worked out by hand from the camera's scale, so
 * changing the default size of HeadlessWorld or the camera's extent moves them all.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace platform {
namespace {

using testing::HeadlessWorld;
using testing::near;

const Rgba kBlack{0, 0, 0, 1};
const Rgba kRed{1, 0, 0, 1};

// 108 × 192 pixels; the camera shows y in [-5, 5] and x in [-2.8125, 2.8125],
// so one world unit is 19.2 pixels.
class SpriteTest : public ::testing::Test {
  protected:
    // Returns the component so that a test can still hide, disable or shift the sprite before the
    // frame runs. Without an image the sprite is a plain rectangle in its tint.
    Sprite& addSprite(Vec3 at, Vec2 size, Rgba tint, Image image = {}, int order = 0) {
        GameObject& o = h.world.createObject("Sprite");
        o.transform().setPosition(at);
        Sprite& s = o.addComponent<Sprite>(std::move(image), size, tint);
        s.order = order;
        return s;
    }
    HeadlessWorld h;
};

TEST_F(SpriteTest, TintedSpriteHasItsColourWhereItIsAndNowhereElse) {
    Camera& cam = h.addCamera();
    addSprite({1.0f, 2.0f, 0.0f}, {1.0f, 1.0f}, kRed);
    h.frame();
    // Centre of (1, 2): x = (1 / 2.8125 / 2 + 0.5) × 108 = 73.2, y = 0.7 × 192 = 134.4.
    const Vec3 centre = cam.worldToScreen({1.0f, 2.0f, 0.0f});
    EXPECT_NEAR(centre.x, 73.2f, 0.01f);
    EXPECT_NEAR(centre.y, 134.4f, 0.01f);
    EXPECT_TRUE(near(h.pixel(73, 134), kRed));
    // The sprite's right edge is at 73.2 + 9.6 = 82.8, so column 81 is covered and column 85 is
    // not.
    EXPECT_TRUE(near(h.pixel(73 + 8, 134 + 8), kRed));  // still inside (half size 9.6 px)
    EXPECT_TRUE(near(h.pixel(73 + 12, 134), kBlack));   // just outside
    EXPECT_TRUE(near(h.pixel(54, 96), kBlack));         // the origin
}

TEST_F(SpriteTest, TintMultipliesTheImage) {
    h.addCamera();
    std::vector<std::uint8_t> px(4 * 4 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = 255;
        px[i + 1] = 128;
        px[i + 2] = 255;
        px[i + 3] = 255;
    }
    // Red is halved by the tint alone and green by the image alone, so leaving out either factor
    // changes a channel.
    addSprite({0, 0, 0}, {2, 2}, {0.5f, 1.0f, 1.0f, 1.0f}, Image::fromPixels(4, 4, px));
    h.frame();
    EXPECT_TRUE(near(h.pixel(54, 96), {0.5f, 128 / 255.0f, 1.0f, 1.0f}, 3.0f / 255.0f));
}

TEST_F(SpriteTest, ImageIsDrawnUprightAndUsesTheDrawOffset) {
    h.addCamera();
    // Top row red, bottom row blue.
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    Image img = Image::fromPixels(2, 2, px);
    img.setFilter(TextureFilter::Nearest);
    Sprite& s = addSprite({0, 0, 0}, {2, 2}, {}, img);
    s.transform().setDrawOffset({0.0f, 1.0f, 0.0f});  // drawn centred on (0, 1)
    h.frame();
    // One unit up is 19.2 pixels, so the sprite spans rows 96 to 134.4 and the probes at 125 and
    // 105 fall in its upper and lower halves. Without the offset it would end at 115.2, leaving
    // 125 black.
    const int cy = 96 + 19;  // (0, 1)
    EXPECT_TRUE(near(h.pixel(54, cy + 10), kRed));
    EXPECT_TRUE(near(h.pixel(54, cy - 10), {0, 0, 1, 1}));
}

TEST_F(SpriteTest, HigherOrderCoversLowerWhateverTheCreationOrder) {
    h.addCamera();
    // Both sprites share a position, so depth cannot decide; the one to end up on top is created
    // first, so drawing in creation order would show red.
    addSprite({0, 0, 0}, {2, 2}, {0, 1, 0, 1}, {}, 5);
    addSprite({0, 0, 0}, {2, 2}, kRed, {}, 1);
    h.frame();
    EXPECT_TRUE(near(h.pixel(54, 96), {0, 1, 0, 1}));
}

TEST_F(SpriteTest, HiddenDisabledAndInactiveSpritesAreNotDrawn) {
    h.addCamera();
    addSprite({-1.5f, 0, 0}, {1, 1}, kRed).visible = false;
    addSprite({0, 0, 0}, {1, 1}, kRed).setEnabled(false);
    addSprite({1.5f, 0, 0}, {1, 1}, kRed).gameObject().setActive(false);
    h.frame();
    // 1.5 units are 28.8 pixels, so each probe lands near the centre of one of the three sprites.
    EXPECT_TRUE(near(h.pixel(54 - 29, 96), kBlack));
    EXPECT_TRUE(near(h.pixel(54, 96), kBlack));
    EXPECT_TRUE(near(h.pixel(54 + 29, 96), kBlack));
}

TEST_F(SpriteTest, AGameSceneOfSpritesTakesAHandfulOfDrawCalls) {
    h.addCamera();
    Image brick = Image::fromPixels(8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 255));
    Image ball = Image::fromPixels(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255));
    // 12 columns by 17 rows, all within the view, in five tints of one image: a differing tint
    // must not cost a draw call.
    for (int i = 0; i < 204; ++i)
        addSprite({-2.5f + (i % 12) * 0.45f, 4.5f - (i / 12) * 0.3f, 0}, {0.4f, 0.25f},
                  {0.2f + (i % 5) * 0.2f, 0.5f, 0.5f, 1.0f}, brick);
    for (int i = 0; i < 30; ++i) addSprite({-2.0f + i * 0.1f, -2.0f, 0}, {0.1f, 0.1f}, {}, ball, 1);
    addSprite({0, -4.0f, 0}, {2.0f, 0.28f}, {}, {}, 1);  // the paddle, plain
    h.frame();
    // 204 bricks, 30 balls and the paddle. The exact count shows that the few draw calls are not
    // due to dropped sprites.
    EXPECT_EQ(h.renderer->lastFrameStats().sprites, 235);
    EXPECT_LE(h.renderer->lastFrameStats().drawCalls, 4);
}

TEST(SpriteLetterbox, LandscapeWindowKeepsThePortraitPlayfieldWithBlackBars) {
    HeadlessWorld h(192, 108);
    Camera& cam = h.addCamera({1, 1, 1, 1});
    h.frame();
    // 108 × 9/16 = 60.75 → 61 pixels wide, centred: x from 65 to 126.
    const PixelRect area = h.renderer->window().presentationArea();
    EXPECT_EQ(area, (PixelRect{65, 0, 61, 108}));
    // The aspect follows the rounded area, 61 / 108 = 0.5648, not the exact 9 / 16 = 0.5625.
    EXPECT_NEAR(cam.aspect(), 61.0f / 108.0f, 1e-6f);
    // The camera clears to white, so black at columns 30 and 160 can only be the bars.
    EXPECT_TRUE(near(h.pixel(30, 54), kBlack));
    EXPECT_TRUE(near(h.pixel(96, 54), {1, 1, 1, 1}));
    EXPECT_TRUE(near(h.pixel(160, 54), kBlack));
    // The screen still reports the whole window, bars included.
    EXPECT_EQ(h.world.screen().width, 192);
    EXPECT_EQ(h.world.screen().height, 108);
}

}  // namespace
}  // namespace platform
