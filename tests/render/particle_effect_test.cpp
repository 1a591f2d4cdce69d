#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/detail/gpu.h"
#include "render_fixture.h"

namespace platform {
namespace {

class ParticleEffectTest : public ::testing::Test {
  protected:
    ParticleEffectTest() { world.clock().setFixedFrameTime(0.1); }
    ParticleEffect& effect(Vec3 at = {0, 0, 0}) {
        GameObject& o = world.createObject("Effect");
        o.transform().setPosition(at);
        ParticleEffect& e = o.addComponent<ParticleEffect>();
        return e;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(0.1);
    }
    World world;
};

TEST_F(ParticleEffectTest, BurstEmitsAtOnceAndDiesAfterItsLifetime) {
    ParticleEffect& e = effect({1, 2, 0});
    e.burstCount = 12;
    e.startLifetime = 0.45f;
    e.duration = 0.3f;
    e.play();
    EXPECT_EQ(e.particleCount(), 0);  // the burst leaves on the next step
    e.simulate(0.0f);
    EXPECT_EQ(e.particleCount(), 12);
    for (const auto& p : e.particles()) EXPECT_EQ(p.position, Vec3(1, 2, 0));
    frames(4);  // 0.4 s
    EXPECT_EQ(e.particleCount(), 12);
    EXPECT_FALSE(e.isPlaying());
    frames(1);
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.isAlive());
}

TEST_F(ParticleEffectTest, ReactivatingTheObjectFiresItAgain) {
    ParticleEffect& e = effect();
    e.burstCount = 5;
    frames(2);
    EXPECT_EQ(e.particleCount(), 5);  // played on enable
    e.gameObject().setActive(false);
    e.gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(e.particleCount(), 5);  // a fresh burst, the old one cleared
    for (const auto& p : e.particles()) EXPECT_FLOAT_EQ(p.age, 0.1f);
}

TEST_F(ParticleEffectTest, StartColourSetRightAfterCopyingTintsTheBurst) {
    // A copy is made (and enabled) first; its colour is set afterwards.
    ParticleEffect& e = effect();
    e.startColor = {1, 0, 0, 1};
    frames(1);
    ASSERT_GT(e.particleCount(), 0);
    EXPECT_EQ(e.particles()[0].color, (Rgba{1, 0, 0, 1}));
}

TEST_F(ParticleEffectTest, LoopingRepeatsAndRateEmitsOverTime) {
    ParticleEffect& e = effect();
    e.playOnEnable = false;
    e.burstCount = 2;
    e.emissionRate = 10.0f;
    e.duration = 1.0f;
    e.startLifetime = 100.0f;
    e.looping = true;
    e.play();
    frames(10);  // one second: 2 + 10, then the next loop's burst
    EXPECT_NEAR(e.particleCount(), 14, 1);
    e.stop();
    frames(10);
    EXPECT_NEAR(e.particleCount(), 14, 1);
    e.looping = false;
    e.play();
    frames(20);
    EXPECT_NEAR(e.particleCount(), 12, 1);  // one play only
}

TEST_F(ParticleEffectTest, GravityAndSpeedMoveParticlesAndPauseFreezesThem) {
    ParticleEffect& e = effect();
    e.burstCount = 1;
    e.startSpeed = 0.0f;
    e.gravity = {0, -10, 0};
    e.startLifetime = 10.0f;
    e.play();
    frames(1);
    EXPECT_NEAR(e.particles()[0].position.y, -0.1f, 1e-5f);  // v = -1 after 0.1 s, then moved
    world.clock().setTimeScale(0.0f);
    frames(5);
    EXPECT_NEAR(e.particles()[0].position.y, -0.1f, 1e-5f);
}

TEST_F(ParticleEffectTest, SameSeedSameParticles) {
    ParticleEffect& a = effect();
    ParticleEffect& b = effect();
    a.play();
    b.play();
    a.simulate(0.0f);
    b.simulate(0.0f);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i)
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
    b.randomSeed = 7;
    b.play();
    b.simulate(0.0f);
    EXPECT_NE(a.particles()[0].velocity, b.particles()[0].velocity);
    EXPECT_EQ(world.random().range(0, 1), World().random().range(0, 1));  // game's stream untouched
}

TEST(ParticleEffectDrawing, BurstIsDrawnInItsStartColour) {
    testing::HeadlessWorld h;
    h.addCamera();
    GameObject& o = h.world.createObject("Effect");
    ParticleEffect& e = o.addComponent<ParticleEffect>();
    e.startSpeed = 0.0f;
    e.startSize = 1.0f;
    e.fade = false;
    e.image = Image::fromPixels(1, 1, {255, 255, 255, 255});
    e.startColor = {0, 1, 0, 1};
    h.frame();
    EXPECT_TRUE(testing::near(h.pixel(54, 96), {0, 1, 0, 1}));
    EXPECT_EQ(h.renderer->lastFrameStats().particles, e.particleCount());
    // The material's texture offset scrolls a repeating texture.
    EXPECT_EQ(e.material().mainTextureOffset(), Vec2(0.0f));
    e.material().setMainTextureOffset({0.0f, -0.5f});
    h.frame();
    EXPECT_TRUE(testing::near(h.pixel(54, 96), {0, 1, 0, 1}));
}

// A repeating texture laid several times across a particle skips its clear
// blocks: the picture is the one a single lay of the texture tiled by hand gives.
TEST(ParticleEffectDrawing, TiledTextureLooksTheSameAsItsTilingLaidOnce) {
    // A mostly clear 16 × 16 tile: a cross of lines and a dot near a corner.
    const auto tile = [](int x, int y) {
        return x == 5 || y == 9 || (x >= 12 && x <= 13 && y >= 1 && y <= 2);
    };
    const auto pattern = [&](int copies) {
        const int n = 16 * copies;
        std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4), 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                px[static_cast<std::size_t>((y * n + x) * 4 + 3)] = tile(x % 16, y % 16) ? 200 : 0;
        Image image = Image::fromPixels(n, n, std::move(px));
        image.setWrap(TextureWrap::Repeat);
        return image;
    };
    struct Case {
        Vec2 offset;
        float size;  // of the particle; the view is 10 high and 5.6 wide
    };
    // The larger ones reach past the view, whose repeats are left out or cut.
    for (const Case c :
         {Case{{0.0f, 0.0f}, 9.0f}, Case{{0.0f, -0.37f}, 9.0f}, Case{{0.21f, -0.8f}, 9.0f},
          Case{{0.13f, -0.29f}, 14.0f}, Case{{0.0f, -0.61f}, 30.0f}}) {
        const auto render = [&](int copies, float scale) {
            testing::HeadlessWorld h;
            h.addCamera({0.1f, 0.2f, 0.3f, 1.0f}).orthographicSize = 5.0f;
            ParticleEffect& e = h.world.createObject("Effect").addComponent<ParticleEffect>();
            e.image = pattern(copies);
            e.startSpeed = 0.0f;
            e.startSize = c.size;
            e.fade = false;
            e.burstCount = 1;
            e.maxParticles = 1;
            e.startColor = {0.3f, 0.8f, 1.0f, 0.5f};
            e.material().setMainTextureScale({scale, scale});
            // The same place in the pattern: an offset of whole tiles of the larger image.
            e.material().setMainTextureOffset(c.offset * scale);
            h.frame();
            return h.renderer->readScreen();
        };
        const Image tiled = render(1, 3.0f);
        const Image once = render(3, 1.0f);
        ASSERT_EQ(tiled.pixels().size(), once.pixels().size());
        int differing = 0, lit = 0;
        for (std::size_t i = 0; i < tiled.pixels().size(); ++i) {
            differing += std::abs(tiled.pixels()[i] - once.pixels()[i]) > 1;
            lit += i % 4 == 2 && tiled.pixels()[i] > 100;
        }
        EXPECT_EQ(differing, 0) << "offset " << c.offset.x << ", " << c.offset.y << ", size "
                                << c.size;
        EXPECT_GT(lit, 100);  // the lines are there
    }
}

// The used blocks of a mask become few disjoint rectangles covering exactly them.
TEST(BlockMaskRects, JoinRunsOfARowAndEqualRunsBelowThem) {
    struct Case {
        const char* name;
        std::vector<const char*> rows;  // '#' a used block
        std::vector<detail::BlockMask::Rect> rects;
    };
    const std::vector<Case> cases = {
        {"empty", {"...", "..."}, {}},
        {"a line across", {"....", "###.", "...."}, {{0, 1, 3, 2}}},
        {"a line down", {".#.", ".#.", ".#."}, {{1, 0, 2, 3}}},
        {"a cross", {".#.", "###", ".#."}, {{1, 0, 2, 1}, {0, 1, 3, 2}, {1, 2, 2, 3}}},
        {"two columns and a block",
         {"#.#", "#.#", "###"},
         {{0, 0, 1, 2}, {2, 0, 3, 2}, {0, 2, 3, 3}}},
        {"a square", {"##", "##"}, {{0, 0, 2, 2}}},
        {"a step", {"##.", ".##"}, {{0, 0, 2, 1}, {1, 1, 3, 2}}},
    };
    for (const Case& c : cases) {
        detail::BlockMask m;
        m.down = static_cast<int>(c.rows.size());
        m.across = static_cast<int>(std::string(c.rows[0]).size());
        for (const char* row : c.rows)
            for (const char* p = row; *p; ++p) m.used.push_back(*p == '#');
        m.mergeRects();
        EXPECT_EQ(m.rects, c.rects) << c.name;
    }
}

}  // namespace
}  // namespace platform
