// A frame drawn straight into the window's buffer reads back exactly like one
// drawn into the renderer's own frame (kept from the bottom, as GL keeps a
// window's): cameras in a letterbox, sprites, the interface, a copy onto the
// screen and partial read-backs. A frame with depth-tested points takes the
// renderer's own frame, and the next one without them the window's again.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/instanced_point.h"
#include "render_fixture.h"

namespace platform {
namespace {

using testing::corners;
using testing::HeadlessWorld;

struct Reads {
    Image screen;
    Image part;
    Image copiedOntoScreen;
    bool intoWindow = false;
};

Reads drawAndRead(bool intoWindow, bool points) {
    // 201 rows around a 192-row letterbox: the bars above and below differ by one.
    HeadlessWorld h(108, 201, 9.0f / 16.0f, true, false, intoWindow);
    Renderer& r = *h.renderer;
    h.addCamera({0.1f, 0.1f, 0.1f, 1});

    GameObject& top = h.world.createObject("Top");
    top.transform().setPosition({-2.0f, 3.0f, 0.0f});
    top.addComponent<Sprite>(corners(), Vec2(2.0f, 2.0f));

    // The nearer point is listed first: only a depth test keeps it in front.
    GameObject& pointsObject = h.world.createObject("Points");
    pointsObject.setActive(points);
    GameObject& nearPoint = h.world.createObject("NearPoint", &pointsObject);
    nearPoint.transform().setPosition({1.0f, -2.0f, 1.0f});
    nearPoint.addComponent<InstancedPoint>(Rgba{1, 0.5f, 0, 1}, 1.2f);
    GameObject& farPoint = h.world.createObject("FarPoint", &pointsObject);
    farPoint.transform().setPosition({1.3f, -2.0f, -1.0f});
    farPoint.addComponent<InstancedPoint>(Rgba{0, 0.5f, 1, 1}, 1.2f);

    h.addInterfaceBadge();
    h.frame(2);

    Reads out;
    out.intoWindow = r.lastFrameStats().intoWindow;
    out.screen = r.readScreen();
    out.part = Image::blank(30, 20);
    r.setActiveRenderTexture({});
    EXPECT_TRUE(r.readPixels({10, 170, 30, 20}, out.part));

    // A camera drawing into a texture, which is then copied onto the screen.
    RenderTexture side = r.createRenderTexture(16, 16, 0, TextureFormat::Rgba8);
    h.addTextureCamera(side);
    h.frame();
    r.blit(side, {});
    out.copiedOntoScreen = r.readScreen();
    EXPECT_NE(out.copiedOntoScreen.pixels(), out.screen.pixels()) << "the copy reached the screen";
    return out;
}

TEST(WindowBuffer, FrameDrawnIntoTheWindowReadsBackLikeTheRenderersOwn) {
    for (const bool points : {false, true}) {
        SCOPED_TRACE(points ? "with points" : "without points");
        const Reads own = drawAndRead(false, points);
        const Reads window = drawAndRead(true, points);
        EXPECT_FALSE(own.intoWindow);
        EXPECT_EQ(window.intoWindow, !points);
        EXPECT_EQ(window.screen.pixels(), own.screen.pixels());
        EXPECT_EQ(window.part.pixels(), own.part.pixels());
        EXPECT_EQ(window.copiedOntoScreen.pixels(), own.copiedOntoScreen.pixels());
        // The right way up: the interface badge (20 × 10 pixels) near the top
        // left, below the 5-row bar; the near point in front of the far one.
        EXPECT_TRUE(testing::near(window.screen.pixel(12, 13), {0.2f, 0.4f, 1.0f, 1.0f}));
        const Rgba point = window.screen.pixel(54 + 19, 5 + 96 + 38);  // 19.2 pixels a unit
        EXPECT_EQ(point.r > 0.5f && point.b < 0.2f, points);
    }
}

// Points coming and going between frames switch the screen target, and every
// frame is still whole.
TEST(WindowBuffer, PointsComingAndGoingSwitchTheTarget) {
    testing::HeadlessWorld h(108, 192, 9.0f / 16.0f, true, false, true);
    h.addCamera({0.1f, 0.1f, 0.1f, 1});
    GameObject& point = h.world.createObject("Point");
    point.addComponent<InstancedPoint>(Rgba{1, 0.5f, 0, 1}, 1.2f);
    for (const bool shown : {true, false, true, false}) {
        point.setActive(shown);
        h.frame();
        EXPECT_EQ(h.renderer->lastFrameStats().intoWindow, !shown);
        EXPECT_EQ(h.pixel(54, 96).r > 0.5f, shown);
        EXPECT_TRUE(testing::near(h.pixel(5, 5), {0.1f, 0.1f, 0.1f, 1}));
    }
}

}  // namespace
}  // namespace platform
