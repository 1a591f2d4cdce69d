#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/detail/gl.h"
#include "platform/render/detail/shaders.h"
#include "platform/render/detail/sky_painter.h"
#include "render_fixture.h"

namespace platform {
namespace {

using testing::HeadlessWorld;
using testing::near;

bool lit(Rgba c) {
    return c.r + c.g + c.b > 0.3f;
}

class PerspectiveTest : public ::testing::Test {
  protected:
    PerspectiveTest() : cam(h.addCamera()) {
        cam.orthographic = false;
        cam.fieldOfView = 60.0f;
        cam.nearClip = 0.3f;
        cam.farClip = 100.0f;
    }
    InstancedPoint& addPoint(Vec3 at, float size = 0.3f) {
        GameObject& o = h.world.createObject("Point");
        o.transform().setPosition(at);
        return o.addComponent<InstancedPoint>(Rgba{1, 1, 1, 1}, size);
    }
    HeadlessWorld h;
    Camera& cam;
};

TEST_F(PerspectiveTest, ParticleAppearsWhereTheProjectionSays) {
    addPoint({1.0f, 0.5f, 0.0f});
    h.frame();
    // 10 units ahead, 1/tan(30°) = 1.732: x_ndc = 1.732 / 0.5625 / 10 = 0.3079,
    // y_ndc = 1.732 × 0.5 / 10 = 0.0866.
    const Vec3 s = cam.worldToScreen({1.0f, 0.5f, 0.0f});
    EXPECT_NEAR(s.x, (0.30792f * 0.5f + 0.5f) * 108.0f, 0.05f);
    EXPECT_NEAR(s.y, (0.08660f * 0.5f + 0.5f) * 192.0f, 0.05f);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    EXPECT_TRUE(lit(h.pixel(static_cast<int>(s.x), static_cast<int>(s.y))));
    EXPECT_FALSE(lit(h.pixel(static_cast<int>(s.x) + 6, static_cast<int>(s.y))));
    EXPECT_FALSE(lit(h.pixel(54, 96)));
    EXPECT_EQ(h.renderer->lastFrameStats().points, 1);
}

TEST_F(PerspectiveTest, CustomProjectionMovesTheParticleAndResetRestoresIt) {
    addPoint({0.0f, 0.0f, 0.0f});
    // Shift everything by half the NDC range to the right: a quarter of the width.
    cam.setProjection(glm::translate(Mat4(1.0f), Vec3(0.5f, 0.0f, 0.0f)) * cam.projection());
    EXPECT_TRUE(cam.hasCustomProjection());
    h.frame();
    EXPECT_TRUE(lit(h.pixel(81, 96)));
    EXPECT_FALSE(lit(h.pixel(54, 96)));
    cam.resetProjection();
    EXPECT_FALSE(cam.hasCustomProjection());
    h.frame();
    EXPECT_TRUE(lit(h.pixel(54, 96)));
    EXPECT_FALSE(lit(h.pixel(81, 96)));
}

TEST_F(PerspectiveTest, NearerParticlesHideFartherOnes) {
    // The nearest is made first, so only depth testing can put it in front.
    addPoint({0.0f, 0.0f, 4.0f}, 0.5f).color = {0, 0, 1, 1};
    addPoint({0.0f, 0.0f, 0.0f}, 0.5f).color = {1, 0, 0, 1};
    addPoint({0.0f, 0.0f, 2.0f}, 0.5f).color = {0, 1, 0, 1};
    h.frame();
    const Rgba c = h.pixel(54, 96);
    EXPECT_GT(c.b, 0.3f);
    EXPECT_LT(c.r, 0.05f);
    EXPECT_LT(c.g, 0.05f);
}

TEST_F(PerspectiveTest, ThousandsOfParticlesAreOneDrawCall) {
    for (int i = 0; i < 1500; ++i)
        addPoint({(i % 40) * 0.1f - 2.0f, (i / 40) * 0.1f - 2.0f, 0.0f}, 0.05f);
    h.frame();
    EXPECT_EQ(h.renderer->lastFrameStats().points, 1500);
    EXPECT_EQ(h.renderer->lastFrameStats().drawCalls, 1);
}

// A point covers the disc its size gives at its distance, however large it
// is on screen (point sprites have a largest size; larger ones go as quads)
// and wherever its centre is, in the view or beside it: lit just inside its
// edge along the middle row, dark just outside.
struct DiscCase {
    const char* name;
    float size;
    Vec3 at;
};

class PointDiscTest : public PerspectiveTest, public ::testing::WithParamInterface<DiscCase> {};

TEST_P(PointDiscTest, CoversItsProjectedDisc) {
    const DiscCase& c = GetParam();
    addPoint(c.at, c.size);
    h.frame();
    const Vec3 s = cam.worldToScreen(c.at);
    // 96 pixels per tan(30°) of height: pixels across = size × 96 / tan(30°) / depth.
    const float radius = c.size * 0.5f * 96.0f / std::tan(glm::radians(30.0f)) / s.z;
    const int row = static_cast<int>(s.y);
    for (const float side : {-1.0f, 1.0f}) {
        const int inside = static_cast<int>(std::floor(s.x + side * radius * 0.85f));
        const int outside = static_cast<int>(std::floor(s.x + side * radius * 1.15f));
        if (inside >= 0 && inside < 108) {
            EXPECT_TRUE(lit(h.pixel(inside, row))) << inside;
        }
        if (outside >= 0 && outside < 108) {
            EXPECT_FALSE(lit(h.pixel(outside, row))) << outside;
        }
    }
    EXPECT_EQ(h.renderer->lastFrameStats().points, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PointDiscTest,
                         ::testing::Values(
                             // About 12 and 47 pixels across, in the middle.
                             DiscCase{"Small", 0.7f, {0.0f, 0.0f, 0.0f}},
                             DiscCase{"Large", 2.8f, {0.0f, 0.0f, 0.0f}},
                             // About 500 pixels across, its centre 200 pixels left of the view:
                             // only its right edge shows.
                             DiscCase{"HugeBesideTheView", 2.0f, {-1.0083f, 0.0f, 9.34f}},
                             // About 20 pixels across, its centre 2 pixels beyond the right edge.
                             DiscCase{"HalfOutOfTheView", 1.2f, {3.37f, 0.0f, 0.0f}}),
                         [](const ::testing::TestParamInfo<DiscCase>& info) {
                             return info.param.name;
                         });

// Points under parents are placed through their parents' drawn matrices
// (moved, turned, scaled, and with the draw offsets of physics), and frames
// whose number of points grows and shrinks each draw their own points.
TEST_F(PerspectiveTest, PointsUnderParentsLandWhereTheirWorldPositionIsFrameAfterFrame) {
    GameObject& grand = h.world.createObject("Grand");
    grand.transform().setPosition({0.5f, 0.0f, 0.0f});
    GameObject& parent = h.world.createObject("Parent", &grand);
    parent.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    parent.transform().setLocalScale(Vec3(2.0f));
    parent.transform().setDrawOffset({0.0f, -0.25f, 0.0f});
    const auto child = [&](Vec3 local) -> InstancedPoint& {
        GameObject& o = h.world.createObject("Child", &parent);
        o.transform().setLocalPosition(local);
        return o.addComponent<InstancedPoint>(Rgba{1, 1, 1, 1}, 0.3f);
    };
    const auto expectLitAt = [&](const InstancedPoint& p) {
        const Vec3 s = cam.worldToScreen(Vec3(p.transform().drawMatrix()[3]));
        EXPECT_TRUE(lit(h.pixel(static_cast<int>(s.x), static_cast<int>(s.y))))
            << "a point at " << s.x << ", " << s.y;
    };
    // (0.5, 0) local goes to world (0.5, 1 - 0.25) + (0.5, 0): right and up of the middle.
    InstancedPoint& first = child({0.5f, 0.0f, 0.0f});
    // Next in line, under another parent.
    GameObject& uncle = h.world.createObject("Uncle", &grand);
    uncle.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    auto& second = uncle.addComponent<InstancedPoint>(Rgba{1, 1, 1, 1}, 0.3f);
    h.frame();
    expectLitAt(first);
    expectLitAt(second);
    EXPECT_FALSE(lit(h.pixel(54, 96)));
    std::vector<InstancedPoint*> more;
    for (int i = 0; i < 300; ++i) more.push_back(&addPoint({-1.5f, -1.5f, 0.0f}));
    h.frame();
    EXPECT_EQ(h.renderer->lastFrameStats().points, 302);
    expectLitAt(first);
    expectLitAt(*more.back());
    for (InstancedPoint* p : more) p->visible = false;
    first.transform().setLocalPosition({-0.5f, 0.0f, 0.0f});
    for (int frame = 0; frame < 4; ++frame) {
        h.frame();
        EXPECT_EQ(h.renderer->lastFrameStats().points, 2);
        expectLitAt(first);
        EXPECT_FALSE(lit(h.pixel(static_cast<int>(cam.worldToScreen({-1.5f, -1.5f, 0.0f}).x),
                                 static_cast<int>(cam.worldToScreen({-1.5f, -1.5f, 0.0f}).y))));
    }
}

TEST_F(PerspectiveTest, BlendedDrawingsCanKeepTheNonJitteredProjection) {
    addPoint({0.0f, 1.5f, 0.0f});  // opaque: follows the jittered projection
    auto addSprite = [&](float y, float alpha) {
        GameObject& o = h.world.createObject("Sprite");
        o.transform().setPosition({0.0f, y, 0.0f});
        o.addComponent<Sprite>(Image{}, Vec2(0.3f, 0.3f), Rgba{1, 1, 1, alpha});
    };
    addSprite(0.0f, 1.0f);   // opaque, drawn unblended: follows it too
    addSprite(-1.5f, 0.5f);  // blended
    const Mat4 straight = cam.projection();
    const Mat4 shifted = glm::translate(Mat4(1.0f), Vec3(0.5f, 0.0f, 0.0f)) * straight;
    cam.setNonJitteredProjection(straight);
    cam.setProjection(shifted);
    cam.useJitteredProjectionForTransparentObjects = false;
    h.frame();
    const Vec3 point = cam.worldToScreen({0.0f, 1.5f, 0.0f});  // with the shifted projection
    EXPECT_NEAR(point.x, 81.0f, 0.5f);
    EXPECT_TRUE(lit(h.pixel(81, static_cast<int>(point.y))));
    EXPECT_TRUE(lit(h.pixel(81, 96)));
    EXPECT_FALSE(lit(h.pixel(54, 96)));
    const int blendedY = static_cast<int>(192 - point.y);  // mirrored about the centre
    EXPECT_TRUE(lit(h.pixel(54, blendedY)));
    EXPECT_FALSE(lit(h.pixel(81, blendedY)));
    cam.useJitteredProjectionForTransparentObjects = true;
    h.frame();
    EXPECT_TRUE(lit(h.pixel(81, 96)));
    EXPECT_TRUE(lit(h.pixel(81, blendedY)));
    EXPECT_FALSE(lit(h.pixel(54, blendedY)));
}

TEST(CameraMath, ScreenToWorldUndoesWorldToScreen) {
    HeadlessWorld h;
    Camera& cam = h.addCamera();
    cam.transform().setRotation(glm::angleAxis(glm::radians(20.0f), glm::normalize(Vec3(1, 2, 0))));
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -2.0f, 0.5f}, {-2.0f, 3.0f, -4.0f}};
    for (bool ortho : {true, false}) {
        cam.orthographic = ortho;
        for (Vec3 p : points) {
            const Vec3 back = cam.screenToWorld(cam.worldToScreen(p));
            EXPECT_NEAR(back.x, p.x, 1e-3f) << (ortho ? "ortho" : "perspective");
            EXPECT_NEAR(back.y, p.y, 1e-3f);
            EXPECT_NEAR(back.z, p.z, 1e-3f);
        }
    }
}

TEST(CameraMath, SizesFollowTheTarget) {
    HeadlessWorld h;
    Camera& cam = h.addCamera();
    h.frame();
    EXPECT_EQ(cam.pixelWidth(), 108);
    EXPECT_EQ(cam.pixelHeight(), 192);
    cam.setTargetTexture(h.renderer->createRenderTexture(64, 32, 24, TextureFormat::Rgba8));
    EXPECT_EQ(cam.pixelWidth(), 64);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    cam.setAspect(1.0f);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
    cam.resetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
}

TEST(CameraMath, NonJitteredProjectionDefaultsToTheProjectionUntilSet) {
    HeadlessWorld h;
    Camera& cam = h.addCamera();
    const Mat4 automatic = cam.projection();
    EXPECT_EQ(cam.nonJitteredProjection(), automatic);
    const Mat4 jittered = glm::translate(Mat4(1.0f), Vec3(0.01f, 0.02f, 0.0f)) * automatic;
    cam.setNonJitteredProjection(automatic);
    cam.setProjection(jittered);
    EXPECT_EQ(cam.projection(), jittered);
    EXPECT_EQ(cam.nonJitteredProjection(), automatic);
    cam.resetProjection();
    EXPECT_EQ(cam.projection(), automatic);
    EXPECT_EQ(cam.nonJitteredProjection(), automatic);
}

TEST(ScreenSize, ResizingKeepsTheWorldsScreenAndTheCamerasCurrent) {
    HeadlessWorld h;
    Camera& cam = h.addCamera();
    h.renderer->window().resize(400, 300);
    h.frame();
    EXPECT_EQ(h.world.screen().width, 400);
    EXPECT_EQ(h.world.screen().height, 300);
    EXPECT_EQ(h.renderer->readScreen().width(), 400);
    // 300 × 9/16 = 168.75 → 169 wide, centred.
    EXPECT_EQ(cam.pixelRect(), (PixelRect{115, 0, 169, 300}));
    EXPECT_EQ(cam.worldToScreen({0, 0, 0}), Vec3(115 + 84.5f, 150.0f, 10.0f));
}

TEST(CameraOrder, DeeperCamerasDrawLaterOverTheScreen) {
    HeadlessWorld h;
    h.addCamera({0, 0, 1, 1}).depth = 5.0f;
    h.addCamera({1, 0, 0, 1}).depth = -1.0f;
    h.frame();
    EXPECT_TRUE(near(h.pixel(54, 96), {0, 0, 1, 1}));
}

TEST(Sky, RotationTurnsTheSkyAboutTheVerticalAxis) {
    HeadlessWorld h;
    Camera& cam = h.addCamera();
    cam.orthographic = false;
    cam.clear = CameraClear::Sky;
    const auto render = [&](float degrees) {
        h.renderer->skyMaterial().setFloat("_Rotation", degrees);
        h.frame();
        return h.renderer->readScreen();
    };
    const Image at0 = render(0.0f);
    const Image at90 = render(90.0f);
    const Image at360 = render(360.0f);
    EXPECT_NE(at0.pixels(), at90.pixels());
    int differing = 0;
    for (std::size_t i = 0; i < at0.pixels().size(); ++i)
        differing += std::abs(at0.pixels()[i] - at360.pixels()[i]) > 2;
    EXPECT_EQ(differing, 0);
    // A gradient sky: not the black clear colour.
    EXPECT_GT(at0.pixel(54, 96).b, 0.05f);
}

// The sky keeps a copy of its gradient and shades only where stars and the
// moon can show: a sky turned through other angles and back is the one drawn
// fresh at that angle, for a dense starry sky with a large moon.
TEST(Sky, TurnedBackIsTheSkyDrawnFreshAtThatAngle) {
    const auto render = [](const std::vector<float>& turns, bool perspective) {
        HeadlessWorld h;
        Camera& cam = h.addCamera();
        cam.orthographic = !perspective;
        cam.clear = CameraClear::Sky;
        Material& sky = h.renderer->skyMaterial();
        sky.setFloat("_Stars", 1.0f);
        sky.setFloat("_SunSize", 0.05f);
        for (const float degrees : turns) {
            sky.setFloat("_Rotation", degrees);
            h.frame();
        }
        return h.renderer->readScreen();
    };
    for (const bool perspective : {false, true}) {
        for (const float angle : {0.0f, 7.5f, 200.0f}) {
            const Image fresh = render({angle}, perspective);
            const Image back = render({angle + 40.0f, angle - 95.0f, angle}, perspective);
            EXPECT_EQ(fresh.pixels(), back.pixels())
                << angle << (perspective ? " perspective" : "");
        }
    }
}

// The painter's sky (the gradient's copy, the moon's glow added, the stars'
// pixels shaded again) against the whole sky shaded in one pass, for a view
// with the moon in it, turned so that stars pass over the moon too: at most
// one step of a channel apart, from the glow's separate rounding, and the
// same stars.
TEST(Sky, PaintedInPartsIsTheSkyShadedWhole) {
    HeadlessWorld h;  // for its GL context
    constexpr int kWidth = 108, kHeight = 192;
    const std::string wholeFragment =
        std::string(detail::shaders::kSkyShading) + detail::shaders::kSkyFragmentMain;
    detail::Program whole;
    std::string error;
    ASSERT_TRUE(whole.build(detail::shaders::kSkyVertex, wholeFragment.c_str(), error)) << error;
    detail::SkyPainter painter;
    ASSERT_TRUE(painter.init(error)) << error;
    const auto read = [](const detail::Target& t) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(t.width * t.height * 4));
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    const Mat4 viewProjection =
        glm::perspective(glm::radians(60.0f), float(kWidth) / kHeight, 0.1f, 10.0f);
    const PixelRect rows{0, 0, kWidth, kHeight};
    for (const float sunSize : {0.012f, 0.05f})
        for (const float degrees : {0.0f, 6.0f, 200.0f}) {
            Material sky = defaultSkyMaterial();
            sky.setFloat("_Stars", 1.0f);
            sky.setFloat("_SunSize", sunSize);
            sky.setFloat("_Rotation", degrees);
            detail::Target painted, shaded;
            ASSERT_TRUE(
                detail::createTarget(painted, kWidth, kHeight, 0, TextureFormat::Rgba8, error));
            ASSERT_TRUE(
                detail::createTarget(shaded, kWidth, kHeight, 0, TextureFormat::Rgba8, error));
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_BLEND);
            glViewport(0, 0, kWidth, kHeight);
            painter.draw(painted, rows, viewProjection, sky, whole);
            detail::bindColorOnly(shaded);
            whole.use();
            const Mat4 inverse = glm::inverse(viewProjection);
            glUniformMatrix4fv(whole.uniform("uInverseViewProjection"), 1, GL_FALSE,
                               &inverse[0][0]);
            for (const auto& [name, value] : sky.floats())
                if (const GLint at = whole.uniform(name); at >= 0) glUniform1f(at, value);
            for (const auto& [name, c] : sky.colors())
                if (const GLint at = whole.uniform(name); at >= 0)
                    glUniform4f(at, c.r, c.g, c.b, c.a);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            const std::vector<std::uint8_t> a = read(painted), b = read(shaded);
            int farApart = 0, stars = 0, glowing = 0;
            for (std::size_t i = 0; i < a.size(); ++i)
                farApart += std::abs(int(a[i]) - int(b[i])) > 1;
            for (std::size_t i = 0; i < b.size(); i += 4) {
                stars += b[i] + b[i + 1] + b[i + 2] > 3 * 180;
                glowing += b[i + 2] > 100 && b[i] + b[i + 1] + b[i + 2] <= 3 * 180;
            }
            EXPECT_EQ(farApart, 0) << sunSize << " " << degrees;
            EXPECT_GT(stars, 0) << sunSize << " " << degrees;
            EXPECT_GT(glowing, 50) << sunSize << " " << degrees;
            detail::destroyTarget(painted);
            detail::destroyTarget(shaded);
        }
}

TEST(Sky, StarCandidatesHoldEveryStarAndFewOthers) {
    // The programs' hash in single precision, its last products in any order.
    const auto hashes = [](int cx, int cy, int cz) {
        const auto step = [](float p) {
            const float v = p * 0.3183099f + 0.1f;
            return (v - std::floor(v)) * 17.0f;
        };
        const float x = step(static_cast<float>(cx)), y = step(static_cast<float>(cy)),
                    z = step(static_cast<float>(cz)), s = x + y + z;
        std::vector<float> out;
        for (const float product : {x * y * z * s, (x * y) * (z * s), x * (y * (z * s))})
            out.push_back(product - std::floor(product));
        return out;
    };
    for (const float stars : {0.5f, 0.7f, 1.0f}) {
        const float threshold = 1.0f - 0.02f * stars;
        const auto cells = detail::SkyPainter::starCandidates(stars);
        std::set<std::tuple<int, int, int>> kept;
        for (const auto& c : cells) kept.insert({c.x, c.y, c.z});
        int starCount = 0;
        for (int y = -18; y <= 180; y += 3)  // a band of cells on the sphere
            for (int x = -180; x <= 180; ++x) {
                const float r2 = 1.0f - (x * x + y * y) / (180.0f * 180.0f);
                if (r2 < 0.0f) continue;
                const int z = static_cast<int>(std::floor(-std::sqrt(r2) * 180.0f));
                for (const float h : hashes(x, y, z))
                    if (h >= threshold) {
                        ++starCount;
                        EXPECT_TRUE(kept.count({x, y, z})) << x << " " << y << " " << z;
                    }
            }
        EXPECT_GT(starCount, 20);
        // The sphere has about 600 000 cells; the stars are 1–2 % of them.
        EXPECT_LT(cells.size(), 60000u) << stars;
    }
}

}  // namespace
}  // namespace platform
