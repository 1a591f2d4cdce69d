// A frame kept top row first (as in a window) draws and reads back exactly
// like one kept from the bottom: cameras in a letterbox, the interface, copies
// to and from the screen and partial read-backs.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render_fixture.h"

namespace platform {
namespace {

using testing::corners;
using testing::HeadlessWorld;

struct Reads {
    Image screen;
    Image part;
    Image copiedFromScreen;
    Image copiedOntoScreen;
};

Reads drawAndRead(bool rowsFromTop) {
    // 201 rows around a 192-row letterbox: the bars above and below differ by one.
    HeadlessWorld h(108, 201, 9.0f / 16.0f, true, rowsFromTop);
    Renderer& r = *h.renderer;
    h.addCamera({0.1f, 0.1f, 0.1f, 1});

    GameObject& top = h.world.createObject("Top");
    top.transform().setPosition({-2.0f, 3.0f, 0.0f});
    top.addComponent<Sprite>(corners(), Vec2(2.0f, 2.0f));

    GameObject& middle = h.world.createObject("Middle");
    middle.addComponent<Sprite>(corners(), Vec2(1.0f, 1.0f));

    // A camera drawing into a texture, which is then copied onto the screen.
    RenderTexture side = r.createRenderTexture(16, 16, 0, TextureFormat::Rgba8);
    h.addTextureCamera(side);

    h.addInterfaceBadge();
    h.frame(2);

    Reads out;
    out.screen = r.readScreen();
    out.part = Image::blank(30, 20);
    r.setActiveRenderTexture({});
    EXPECT_TRUE(r.readPixels({10, 170, 30, 20}, out.part));
    RenderTexture grab = r.createRenderTexture(108, 201, 0, TextureFormat::Rgba8);
    r.blit({}, grab);
    out.copiedFromScreen = Image::blank(108, 201);
    r.setActiveRenderTexture(grab);
    EXPECT_TRUE(r.readPixels({0, 0, 108, 201}, out.copiedFromScreen));
    r.setActiveRenderTexture({});
    r.blit(side, {});
    out.copiedOntoScreen = r.readScreen();
    EXPECT_NE(out.copiedOntoScreen.pixels(), out.screen.pixels()) << "the copy reached the screen";
    return out;
}

TEST(FrameRows, TopFirstFrameDrawsAndReadsBackLikeABottomFirstOne) {
    const Reads fromBottom = drawAndRead(false);
    const Reads fromTop = drawAndRead(true);
    EXPECT_EQ(fromTop.screen.pixels(), fromBottom.screen.pixels());
    EXPECT_EQ(fromTop.part.pixels(), fromBottom.part.pixels());
    EXPECT_EQ(fromTop.copiedFromScreen.pixels(), fromBottom.copiedFromScreen.pixels());
    EXPECT_EQ(fromTop.copiedOntoScreen.pixels(), fromBottom.copiedOntoScreen.pixels());
    // And both the right way up: the interface badge (20 × 10 pixels) near
    // the top left, below the 5-row bar.
    EXPECT_TRUE(testing::near(fromTop.screen.pixel(12, 13), {0.2f, 0.4f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace platform
