// The backdrop under the interface's fully opaque parts is left out, tiled
// or drawn as sprites: the picture stays the one drawn with all of the
// backdrop, and only where the interface is opaque.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/render/detail/gpu.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "render_fixture.h"

namespace platform {
namespace {

// An image of `rows` ('#' opaque, '+' half clear, '.' clear), top row first.
std::vector<std::uint8_t> alphaPixels(const std::vector<const char*>& rows) {
    std::vector<std::uint8_t> px;
    for (const char* row : rows)
        for (const char* p = row; *p; ++p)
            px.insert(px.end(), {255, 255, 255,
                                 static_cast<std::uint8_t>(*p == '#'   ? 255
                                                           : *p == '+' ? 128
                                                                       : 0)});
    return px;
}

TEST(OpaqueBands, AWideAndATallRectangleThroughTheMiddle) {
    using R = detail::OpaqueBands::Rect;
    struct Case {
        const char* name;
        std::vector<const char*> rows;
        R wide, tall;
    };
    const std::vector<Case> cases = {
        {"all opaque", {"####", "####", "####"}, {0, 0, 4, 3}, {0, 0, 4, 3}},
        {"rounded corners",
         {".###.", "#####", "#####", "#####", ".###."},
         {0, 1, 5, 4},
         {1, 0, 4, 5}},
        {"a soft rim", {"+++++", "+###+", "+###+", "+###+", "+++++"}, {1, 1, 4, 4}, {1, 1, 4, 4}},
        {"a ring", {"###", "#.#", "###"}, {}, {}},
        {"a notch above the middle",
         {"##.##", "#####", "#####", "#####", "#####"},
         {0, 1, 5, 5},
         {0, 1, 5, 5}},
        {"clear", {"...", "..."}, {}, {}},
    };
    for (const Case& c : cases) {
        const int width = static_cast<int>(std::string(c.rows[0]).size());
        const int height = static_cast<int>(c.rows.size());
        const std::vector<std::uint8_t> px = alphaPixels(c.rows);
        const detail::OpaqueBands bands = detail::opaqueBandsOf(width, height, px.data());
        EXPECT_EQ(bands.wide, c.wide) << c.name;
        EXPECT_EQ(bands.tall, c.tall) << c.name;
    }
}

// Sprites along the axes, partly and wholly under the interface image of
// drawFrame, a turned one across its edge and a blended one: a smoothly
// filtered gradient over the whole view, a plain one in the middle.
void addSprites(World& world) {
    constexpr int n = 8;
    std::vector<std::uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            px.insert(px.end(),
                      {static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(30 * y),
                       static_cast<std::uint8_t>(200 - 20 * x), 255});
    const Image gradient = Image::fromPixels(n, n, std::move(px));
    const auto add = [&](const char* name, Vec3 at, Vec2 size, Rgba tint, float degrees,
                         const Image& image, int order) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.transform().setRotation(glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 0.0f, 1.0f)));
        Sprite& s = o.addComponent<Sprite>(image, size);
        s.tint = tint;
        s.order = order;
    };
    add("Gradient", {0.2f, -0.3f, 0.0f}, {6.0f, 11.0f}, {1, 1, 1, 1}, 0.0f, gradient, 0);
    add("Plain", {0.4f, -0.4f, 0.0f}, {1.0f, 2.0f}, {0.9f, 0.9f, 0.2f, 1}, 0.0f, Image{}, 1);
    add("Turned", {-1.0f, 2.0f, 0.0f}, {1.5f, 1.5f}, {0.2f, 0.9f, 0.4f, 1}, 30.0f, gradient, 1);
    add("Blended", {1.2f, -3.0f, 0.0f}, {2.0f, 3.0f}, {1, 1, 1, 0.5f}, 0.0f, gradient, 2);
}

// A backdrop over the view, the sky or a colour behind it, and one interface
// image over its middle: opaque, or just short of it, which hides nothing.
// The backdrop is tiled (a repeating cross of lines) or drawn as sprites.
Image drawFrame(bool opaque, bool sky, bool rowsFromTop, int width, bool sprites, int& cuts) {
    testing::HeadlessWorld h(width, 192, 9.0f / 16.0f, true, rowsFromTop);
    Camera& camera = h.addCamera({0.1f, 0.2f, 0.3f, 1.0f});
    camera.orthographicSize = 5.0f;
    if (sky) {
        camera.clear = CameraClear::Sky;
        Material m = defaultSkyMaterial();
        m.setFloat(shader_property::sky::kStars, 20.0f);  // stars everywhere
        h.renderer->setSkyMaterial(std::move(m));
    }
    constexpr int n = 16;
    std::vector<std::uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) px[(y * n + x) * 4 + 3] = x == 5 || y == 9 ? 200 : 0;
    Image tile = Image::fromPixels(n, n, std::move(px));
    tile.setWrap(TextureWrap::Repeat);
    if (sprites) addSprites(h.world);
    ParticleEffect& e = h.world.createObject("Backdrop").addComponent<ParticleEffect>();
    e.visible = !sprites;
    e.image = tile;
    e.startSpeed = 0.0f;
    e.startSize = 12.0f;
    e.fade = false;
    e.burstCount = 1;
    e.maxParticles = 1;
    e.startColor = {0.3f, 0.8f, 1.0f, 0.5f};
    e.material().setMainTextureScale({5.0f, 5.0f});
    e.material().setMainTextureOffset({0.13f, -0.37f});

    GameObject& canvas = h.world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& face = h.world.createObject("Face", &canvas);
    face.addComponent<RectTransform>().place({0.5f, 0.5f}, {30.0f, -70.0f}, {610, 830});
    const Image rounded =
        Image::fromPixels(5, 5, alphaPixels({".###.", "#####", "#####", "#####", ".###."}));
    face.addComponent<UiImage>(Rgba{0.9f, 0.4f, 0.2f, opaque ? 1.0f : 254.0f / 255.0f}, rounded);
    h.frame();
    cuts = h.renderer->lastFrameStats().coveredCuts;
    return h.renderer->readScreen();
}

TEST(CoveredBackdrop, LeftOutOnlyWhereTheInterfaceIsOpaque) {
    struct Case {
        const char* name;
        bool sky, rowsFromTop;
        int width;  // 108: the letterbox fills the window; 160: bars at the sides
        bool sprites = false;
    };
    for (const Case& c :
         {Case{"colour", false, false, 108}, Case{"sky", true, false, 108},
          Case{"rows from the top", false, true, 108},
          Case{"sky, rows from the top", true, true, 108}, Case{"letterboxed", false, false, 160},
          Case{"letterboxed sky, rows from the top", true, true, 160},
          Case{"sprites", false, false, 108, true},
          Case{"sprites, rows from the top", false, true, 108, true},
          Case{"sprites letterboxed", false, false, 160, true}}) {
        int cuts = 0, referenceCuts = 0;
        const Image reference =
            drawFrame(false, c.sky, c.rowsFromTop, c.width, c.sprites, referenceCuts);
        const Image covered = drawFrame(true, c.sky, c.rowsFromTop, c.width, c.sprites, cuts);
        EXPECT_EQ(referenceCuts, 0) << c.name;
        EXPECT_GT(cuts, 0) << c.name;
        ASSERT_EQ(reference.pixels().size(), covered.pixels().size());
        // The face's alpha differs by one step, which may move its own pixels by one.
        int differing = 0;
        for (std::size_t i = 0; i < reference.pixels().size(); ++i)
            differing += std::abs(reference.pixels()[i] - covered.pixels()[i]) > 1;
        EXPECT_EQ(differing, 0) << c.name;
    }
}

}  // namespace
}  // namespace platform
