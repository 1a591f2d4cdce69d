// Sprites and particles wholly outside a camera's view are not sent to the
// GPU; anything that reaches into the view still is, and looks the same.

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace platform {
namespace {

using testing::HeadlessWorld;
using testing::near;

// The fixture's camera sees x in [-2.8125, 2.8125] and y in [-5, 5] on a
// 108 × 192 screen (19.2 pixels a unit).
struct CullCase {
    const char* name;
    Vec3 position;
    Vec2 size;
    float rotationDegrees;
    Vec3 scale;
    bool drawn;
    int pixelX, pixelY;  // a screen pixel the sprite covers when drawn
};

class ViewCulling : public ::testing::TestWithParam<CullCase> {};

TEST_P(ViewCulling, OnlySpritesReachingIntoTheViewAreDrawn) {
    const CullCase& c = GetParam();
    HeadlessWorld h;
    h.addCamera();
    GameObject& o = h.world.createObject("Sprite");
    o.transform().setPosition(c.position);
    o.transform().setRotation(glm::angleAxis(glm::radians(c.rotationDegrees), Vec3(0, 0, 1)));
    o.transform().setLocalScale(c.scale);
    o.addComponent<Sprite>(Image{}, c.size, Rgba{1, 0, 0, 1});
    h.frame();
    EXPECT_EQ(h.renderer->lastFrameStats().sprites, c.drawn ? 1 : 0);
    if (c.drawn) {
        EXPECT_TRUE(near(h.pixel(c.pixelX, c.pixelY), {1, 0, 0, 1}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, ViewCulling,
    ::testing::Values(
        CullCase{"Centred", {0, 0, 0}, {1, 1}, 0, {1, 1, 1}, true, 54, 96},
        CullCase{"FarLeft", {-6, 0, 0}, {1, 1}, 0, {1, 1, 1}, false, 0, 0},
        CullCase{"JustPastTheTop", {0, 5.51f, 0}, {1, 1}, 0, {1, 1, 1}, false, 0, 0},
        CullCase{"OverlappingTheRightEdge", {3.1f, 0, 0}, {1, 1}, 0, {1, 1, 1}, true, 107, 96},
        CullCase{
            "CentreOutsideButScaledOverTheView", {0, 8, 0}, {1, 1}, 0, {12, 12, 1}, true, 54, 150},
        CullCase{"LongAndTurnedIntoTheView", {-4.5f, 0, 0}, {8, 0.5f}, 90, {1, 1, 1}, false, 0, 0},
        CullCase{
            "LongAndReachingIntoTheView", {-4.5f, 0, 0}, {8, 0.5f}, 0, {1, 1, 1}, true, 10, 96}),
    [](const ::testing::TestParamInfo<CullCase>& info) { return std::string(info.param.name); });

TEST(ViewCullingParticles, OnlyParticlesReachingIntoTheViewAreDrawn) {
    HeadlessWorld h;
    h.addCamera();
    // Three still bursts of five: in the middle, just over the left edge
    // (a particle's corner reaches in), and well off to the right.
    const float xs[3] = {0.0f, -3.2f, 4.0f};
    ParticleEffect* effects[3];
    for (int i = 0; i < 3; ++i) {
        GameObject& o = h.world.createObject("Burst");
        o.transform().setPosition({xs[i], 0.0f, 0.0f});
        ParticleEffect& e = o.addComponent<ParticleEffect>();
        e.burstCount = 5;
        e.startSpeed = 0.0f;
        e.startSize = 1.0f;
        e.fade = false;
        e.image = Image::fromPixels(1, 1, {255, 255, 255, 255});
        effects[i] = &e;
    }
    h.frame();
    for (const ParticleEffect* e : effects) EXPECT_EQ(e->particleCount(), 5);
    EXPECT_EQ(h.renderer->lastFrameStats().particles, 10);
    EXPECT_TRUE(near(h.pixel(54, 96), {1, 1, 1, 1}));
    EXPECT_TRUE(near(h.pixel(0, 96), {1, 1, 1, 1}));
}

}  // namespace
}  // namespace platform
