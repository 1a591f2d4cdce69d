// The decorative animators: the circuit texture's scroll and its snap back,
// rotate's turn order, the sky angle read from the clock, and all three
// standing still when the frame time is 0.

#include "frontend/circuit_texture_scroll.h"
#include "frontend/rotate.h"
#include "frontend/rotate_sky.h"
#include "frontend_world.h"
#include "platform/render/particle_effect.h"

namespace {

using platform::Vec2;
using platform::Vec3;
using testing_frontend::FrontendWorld;

// Builds one object for each animator in the world of the base fixture. The references handed out
// belong to objects owned by that world.
class Animators : public FrontendWorld {
  public:
    // The speed is in texture lengths per second; a negative one scrolls down towards -1, where
    // the snap back to 0 happens.
    platform::ParticleEffect& circuit(Vec2 startOffset, float speed = -1.0f) {
        platform::GameObject& o = world.createObject("Circuit");
        auto& ps = o.addComponent<platform::ParticleEffect>();
        ps.material().setMainTextureOffset(startOffset);
        o.addComponent<frontend::CircuitTextureScroll>().partTextureScrollSpeed = speed;
        return ps;
    }
    frontend::rotate& spinner(Vec3 speeds) {
        auto& r = world.createObject("Spinner").addComponent<frontend::rotate>();
        r.x = speeds.x;
        r.y = speeds.y;
        r.z = speeds.z;
        return r;
    }
    // Call addRenderer() first: the renderer pointer is null until then.
    float skyAngle() { return renderer->skyMaterial().getFloat("_Rotation", -1.0f); }
};

TEST_F(Animators, ScrollRunsDownToMinusOneInASecondThenIsExactlyZero) {
    // Replaces the 1/60 s that frames() passes on. 0.25 is exact in binary, so the fourth step
    // lands on -1 without a rounding error.
    world.clock().setFixedFrameTime(0.25);
    auto& ps = circuit({0.3f, 0.0f});
    frames(3);
    EXPECT_FLOAT_EQ(ps.material().mainTextureOffset().y, -0.75f);
    frames(1);  // reaches −1
    EXPECT_EQ(ps.material().mainTextureOffset().y, 0.0f);
    EXPECT_EQ(ps.material().mainTextureOffset().x, 0.3f);  // x keeps its first value
}

TEST_F(Animators, ScrollDropsWhatPassesMinusOneAndGrowsWithoutBoundUpwards) {
    world.clock().setFixedFrameTime(0.3);
    auto& down = circuit({0.0f, -0.8f});
    auto& up = circuit({0.0f, 0.0f}, 2.0f);
    frames(1);  // −0.8 − 0.3 passes −1
    // The sum is -1.1, and the result is 0 rather than -0.1: the part beyond -1 is not carried
    // over.
    EXPECT_EQ(down.material().mainTextureOffset().y, 0.0f);
    frames(9);
    // Ten frames in all: 10 x 0.3 s x 2 = 6, with no snap back on the way up.
    EXPECT_NEAR(up.material().mainTextureOffset().y, 6.0f, 1e-4f);
}

TEST_F(Animators, RotateWithZeroSpeedsLeavesItsObjectUntouched) {
    auto& r = spinner({0.0f, 0.0f, 0.0f});
    const platform::Quat start = glm::angleAxis(0.7f, glm::normalize(Vec3(1, 2, 3)));
    r.transform().setLocalRotation(start);
    frames(30);
    // Compared exactly, so even a turn by zero that only rounds the quaternion anew would show.
    EXPECT_EQ(r.transform().localRotation(), start);
}

TEST_F(Animators, RotateTurnsZThenXThenYInItsOwnFrame) {
    world.clock().setFixedFrameTime(0.1);
    auto& r = spinner({900.0f, 0.0f, 900.0f});  // 90° about z, then 90° about x, per frame
    frames(1);
    // z first takes the object's x axis to y; x then takes y to z.
    const Vec3 xAxis = r.transform().localRotation() * Vec3(1, 0, 0);
    // In the opposite order the x turn would leave this axis alone and the z turn would send it to
    // y, giving (0, 1, 0).
    EXPECT_NEAR(xAxis.x, 0.0f, 1e-5f);
    EXPECT_NEAR(xAxis.y, 0.0f, 1e-5f);
    EXPECT_NEAR(xAxis.z, 1.0f, 1e-5f);
}

TEST_F(Animators, SkyAtOneHundredSecondsReadsOneHundredAndTwenty) {
    addRenderer();
    world.clock().setFixedFrameTime(0.1);
    world.createObject("Sky").addComponent<frontend::rotateSky>();
    // 1000 frames of 0.1 s bring the clock to 100 seconds.
    frames(1000);
    EXPECT_FLOAT_EQ(skyAngle(), 120.0f);
}

TEST_F(Animators, FrameTimeZeroFreezesAllThree) {
    addRenderer();
    auto& ps = circuit({0.0f, 0.0f});
    auto& r = spinner({10.0f, 20.0f, 30.0f});
    world.createObject("Sky").addComponent<frontend::rotateSky>();
    frames(10);
    world.clock().setTimeScale(0.0f);
    // One frame passes at scale 0 before the values are read, so the comparison covers only frames
    // that ran wholly frozen.
    frames(1);
    const float offset = ps.material().mainTextureOffset().y;
    const platform::Quat turn = r.transform().localRotation();
    const float sky = skyAngle();
    frames(30);
    EXPECT_EQ(ps.material().mainTextureOffset().y, offset);
    EXPECT_EQ(r.transform().localRotation(), turn);
    EXPECT_EQ(skyAngle(), sky);
    // Makes sure that the scroll had moved before the freeze; otherwise an animator that does
    // nothing would pass as well.
    EXPECT_NE(offset, 0.0f);
}

}  // namespace
