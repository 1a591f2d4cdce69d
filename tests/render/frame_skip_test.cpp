// Frames whose draws are skipped: nothing reaches the screen, but the frame's
// own work and explicit drawing go on, and one asked-for frame draws in full.

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace platform {
namespace {

using testing::HeadlessWorld;
using testing::near;

// Draws one red frame before skipping starts, so each test begins with one drawn frame, a red
// screen and a sprite count of 1 to compare with.
class FrameSkipTest : public ::testing::Test {
  protected:
    FrameSkipTest() {
        camera = &h.addCamera({0, 0, 1, 1});
        GameObject& o = h.world.createObject("Sprite");
        sprite = &o.addComponent<Sprite>(Image{}, Vec2(20.0f, 20.0f), Rgba{1, 0, 0, 1});
        h.frame();  // red over the whole screen
        h.renderer->setSkipFrameDraws(true);
    }
    HeadlessWorld h;
    // Both pointers refer to components that live in h's world; the fixture does not own them.
    Camera* camera = nullptr;
    Sprite* sprite = nullptr;
};

// The green tint is set but never drawn: after three skipped frames the pixel is still red and the
// count still 1.
TEST_F(FrameSkipTest, SkippedFramesLeaveTheLastDrawnFrameAndItsCounters) {
    sprite->tint = {0, 1, 0, 1};
    h.frame(3);
    EXPECT_EQ(h.renderer->drawnFrames(), 1);
    EXPECT_TRUE(near(h.pixel(54, 96), {1, 0, 0, 1}));
    EXPECT_EQ(h.renderer->lastFrameStats().sprites, 1);
}

// A request is used up by one frame. Green is drawn, white is not, and the count is 2: the
// fixture's frame and the requested one. White appears once skipping is turned off.
TEST_F(FrameSkipTest, AnAskedForFrameDrawsAsUsualAndOnlyThatOne) {
    sprite->tint = {0, 1, 0, 1};
    h.renderer->requestFrameDraw();
    h.frame();
    EXPECT_TRUE(near(h.pixel(54, 96), {0, 1, 0, 1}));
    sprite->tint = {1, 1, 1, 1};
    h.frame();
    EXPECT_EQ(h.renderer->drawnFrames(), 2);
    EXPECT_TRUE(near(h.pixel(54, 96), {0, 1, 0, 1}));

    h.renderer->setSkipFrameDraws(false);
    h.frame();
    EXPECT_TRUE(near(h.pixel(54, 96), {1, 1, 1, 1}));
}

TEST_F(FrameSkipTest, ExplicitCameraRenderingStillDraws) {
    const RenderTexture rt = h.renderer->createRenderTexture(8, 8, 24, TextureFormat::Rgba8);
    GameObject& o = h.world.createObject("Capture");
    o.transform().setPosition({0.0f, 0.0f, 10.0f});
    Camera& capture = o.addComponent<Camera>();
    // Disabled, so that the explicit renderCamera call below is what draws it, not the frame.
    capture.setEnabled(false);
    capture.setTargetTexture(rt);
    sprite->tint = {0, 1, 0, 1};
    h.frame();
    h.renderer->renderCamera(h.world, capture);
    Image out = Image::blank(8, 8);
    // readPixels reads from the active render texture, so the target is selected first and the
    // screen is restored before its own pixel is checked.
    h.renderer->setActiveRenderTexture(rt);
    ASSERT_TRUE(h.renderer->readPixels({0, 0, 8, 8}, out));
    EXPECT_TRUE(near(out.pixel(4, 4), {0, 1, 0, 1}));
    // The screen still shows the last frame drawn.
    h.renderer->setActiveRenderTexture({});
    EXPECT_TRUE(near(h.pixel(54, 96), {1, 0, 0, 1}));
}

// The window doubles from 108 × 192 to 216 × 384. The world origin must then map to the new
// centre, 108 and 192, although the frame drew nothing.
TEST_F(FrameSkipTest, CamerasKeepTheirScreenAreaWhileSkipping) {
    h.renderer->window().resize(216, 384);
    h.frame();
    EXPECT_EQ(h.world.screen().width, 216);
    const Vec3 centre = camera->worldToScreen({0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(centre.x, 108.0f);
    EXPECT_FLOAT_EQ(centre.y, 192.0f);
}

}  // namespace
}  // namespace platform
