/*
 * Checks how interface rectangles are computed, from a single RectTransform up to canvases drawn
 * by a real renderer. The first test gives rectIn() a parent rectangle and needs no world. The
 * next two run a frame without a GPU and compare canvas scale, nested rectangles and conversions
 * between screen and canvas. The last one builds its world by hand and reads pixels back, to show
 * that the order of adding modules makes no difference.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace platform {
namespace {

TEST(RectTransformLayout, AnchorsPivotAndOffsets) {
    const UiRect parent{100, 200, 1000, 500};
    struct Case {
        const char* name;
        // The size is added to the span between the anchors: it is the whole size where the
        // anchors meet, and a difference from the parent's size where they stretch.
        Vec2 anchorMin, anchorMax, pivot, position, size;
        UiRect expected;
    };
    // The pivot point lands on the anchor plus the position. For the offset case, x is 100 + 500 +
    // 30 - 100 = 530 and y is 200 + 250 - 40 - 50 = 360. For the top bar, the pivot at its upper
    // edge sits at y 700, so the bar starts at 600.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {500, 400, 200, 100}},
        {"offset from the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -40},
         {200, 100},
         {530, 360, 200, 100}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {50, 20},
         {1050, 680, 50, 20}},
        {"bottom-left with pivot at its own corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {50, 20},
         {110, 210, 50, 20}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 1000, 500}},
        {"top bar 100 high", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {100, 600, 1000, 100}},
        {"stretch with 20 less each way",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {120, 220, 960, 460}},
    };
    for (const Case& c : cases) {
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        EXPECT_EQ(rt.rectIn(parent), c.expected) << c.name;
    }
    RectTransform insets;
    // The insets run left, bottom, right, top: x is 100 + 10, y is 200 + 20, the width 1000 - 10 -
    // 30 = 960 and the height 500 - 20 - 40 = 440.
    insets.stretch({0, 0}, {1, 1}, {10, 20, 30, 40});
    EXPECT_EQ(insets.rectIn(parent), (UiRect{110, 220, 960, 440}));
}

TEST(CanvasLayout, NestedElementsAndScaleToTheScreen) {
    testing::HeadlessWorld h(108, 192, 9.0f / 16.0f, false);
    GameObject& root = h.world.createObject("Canvas");
    Canvas& canvas = root.addComponent<Canvas>();
    GameObject& panel = h.world.createObject("Panel", &root);
    panel.addComponent<RectTransform>().place({0, 0}, {0, 0}, {540, 960});
    // Moves the panel's corner onto the canvas's corner. With a centred pivot, the panel would
    // start at x -270.
    panel.getComponent<RectTransform>()->pivot = {0, 0};
    GameObject& inner = h.world.createObject("Inner", &panel);  // no RectTransform: fills
    h.frame();
    EXPECT_FLOAT_EQ(canvas.scale(), 0.1f);
    EXPECT_EQ(canvas.rect(), (UiRect{0, 0, 1080, 1920}));
    EXPECT_EQ(layoutRectOf(inner), (UiRect{0, 0, 540, 960}));
    // Found through the panel in between, which has no canvas of its own.
    EXPECT_EQ(canvasOf(inner), &canvas);
    EXPECT_EQ(canvas.canvasToScreen({540, 960}), Vec2(54, 96));
}

TEST(CanvasLayout, LandscapeWindowFitsTheLetterboxOrGrowsSideways) {
    testing::HeadlessWorld h(384, 192, 9.0f / 16.0f, false);
    GameObject& a = h.world.createObject("Letterboxed");
    Canvas& boxed = a.addComponent<Canvas>();
    GameObject& b = h.world.createObject("Whole window");
    Canvas& whole = b.addComponent<Canvas>();
    whole.fitLetterbox = false;
    h.frame();
    // Letterbox: 108 × 192 centred at x 138.
    EXPECT_EQ(boxed.screenArea(), (PixelRect{138, 0, 108, 192}));
    EXPECT_EQ(boxed.rect(), (UiRect{0, 0, 1080, 1920}));
    EXPECT_EQ(boxed.canvasToScreen({0, 0}), Vec2(138, 0));
    // Whole window: the same scale (height-bound), four times the width.
    EXPECT_FLOAT_EQ(whole.scale(), 0.1f);
    EXPECT_EQ(whole.rect(), (UiRect{0, 0, 3840, 1920}));
    // Dividing by the scale gives the top-right corner: 384 / 0.1 = 3840 and 192 / 0.1 = 1920.
    EXPECT_EQ(whole.screenToCanvas({384, 192}), Vec2(3840, 1920));
}

// The interface reaches the renderer whichever module was added first, and
// a world without it draws no canvas.
TEST(CanvasLayout, TheRendererDrawsTheInterfaceWhicheverWasAddedFirst) {
    enum class Order { UiFirst, RendererFirst, NoUi };
    for (const Order order : {Order::UiFirst, Order::RendererFirst, Order::NoUi}) {
        SCOPED_TRACE(static_cast<int>(order));
        // Put together by hand because the moment at which Ui is added, before the renderer, after
        // it or not at all, is what varies.
        World world;
        world.clock().setFixedFrameTime(1.0 / 60.0);
        world.addModule<Input>(Input::Source::InjectedOnly);
        if (order == Order::UiFirst) world.addModule<Ui>();
        RendererOptions options;
        options.headless = true;
        options.width = 384;
        options.height = 192;
        std::string error;
        auto made = Renderer::create(options, error);
        // Has to stop the test here, since the next line hands the renderer over to the world and
        // takes a reference to it.
        ASSERT_TRUE(made) << error;
        Renderer& renderer = world.adoptModule(std::move(made));
        if (order == Order::RendererFirst) world.addModule<Ui>();
        GameObject& o = world.createObject("Canvas");
        Canvas& canvas = o.addComponent<Canvas>();
        GameObject& panel = world.createObject("Panel", &o);
        panel.addComponent<RectTransform>().stretch();
        panel.addComponent<UiImage>(Rgba{1, 1, 1, 1});
        world.runFrame(1.0 / 60.0);

        const bool drawn = order != Order::NoUi;
        EXPECT_EQ(renderer.lastFrameStats().canvases, drawn ? 1 : 0);
        // Without Ui no letterbox is worked out for the canvas, and its area is the whole screen.
        const PixelRect area = drawn ? PixelRect{138, 0, 108, 192} : PixelRect{0, 0, 384, 192};
        EXPECT_EQ(canvas.screenArea(), area);
        const Image screen = renderer.readScreen();
        // x 190 lies inside the letterbox, which spans 138..246, so the stretched white panel
        // covers it.
        EXPECT_EQ(screen.pixel(190, 96), drawn ? (Rgba{1, 1, 1, 1}) : (Rgba{0, 0, 0, 1}));
        EXPECT_EQ(screen.pixel(100, 96), (Rgba{0, 0, 0, 1}));  // outside the letterbox
    }
}

}  // namespace
}  // namespace platform
