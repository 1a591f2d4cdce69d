#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform
