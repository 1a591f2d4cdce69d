// The scene "Intro" as the game opens on it: the camera's framing on a
// portrait phone and a landscape window, the hint, the way on to "Menu", and
// a second visit that plays like the first.

#include "app/scenes/intro/intro_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scenes/intro/intro_camera.h"
#include "app/scenes/intro/intro_hint.h"
#include "intro/animation_manager.h"
#include "intro/sequencer.h"
#include "intro/space.h"
#include "intro/static_state.h"
#include "intro/twin_galaxy_animation.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_3d.h"
#include "platform/render/camera.h"
#include "platform/ui/text_label.h"

using platform::Vec3;

namespace {

// Opens the intro in a world with injected input, deviceless audio and a fixed frame time, steps
// it frame by frame and inspects the camera, the hint and the intro's static state. A test calls
// start() before the other helpers, since they work on the world it makes. The static state
// outlives a world, so it is reset around each test, but not between the two visits of the test
// that compares them. The framing test repeats over several screen shapes.
class IntroSceneTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override { intro::resetStaticState(); }
    void TearDown() override {
        // The world is destroyed before the reset, so that whatever its objects still do to the
        // static state on their way out is cleared too.
        world.reset();
        intro::resetStaticState();
    }

    void start(int width = 1080, int height = 1920) {
        world = std::make_unique<platform::World>(5);
        world->clock().setFixedFrameTime(kFrame);
        input = &world->addModule<platform::Input>(platform::Input::Source::InjectedOnly);
        world->addModule<platform::Physics3D>();
        world->addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
        world->screen() = {width, height};
        world->scenes().add("Intro", [](platform::World& w) { app::buildIntroScene(w); });
        // One marker object is enough here: the tests recognise the way on by the name of the
        // active scene.
        world->scenes().add("Menu", [](platform::World& w) { w.createObject("MenuMarker"); });
        EXPECT_TRUE(world->loadSceneNow("Intro"));
    }
    void seconds(double s) {
        // Adding 0.5 before the cast rounds to the nearest whole frame: 0.1 s gives 6 frames and 3
        // s gives 180.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) world->runFrame(kFrame);
    }
    platform::Camera& camera() const {
        return *world->findActiveByName("Main Camera")->getComponent<platform::Camera>();
    }
    platform::TextLabel& hint() const {
        return *world->findActiveByName("Hint")->getComponent<platform::TextLabel>();
    }

    std::unique_ptr<platform::World> world;
    platform::Input* input = nullptr;
};

struct Screen {
    const char* name;
    int width, height;
};

class IntroFraming : public IntroSceneTest, public ::testing::WithParamInterface<Screen> {};

// Every particle target of every title lies inside the view with a margin,
// and the galaxy's nearest swing (z = 105) stays well in front of the lens.
TEST_P(IntroFraming, EveryTitleIsWholeAndTheGalaxyInFront) {
    start(GetParam().width, GetParam().height);
    world->runFrame(kFrame);
    platform::Camera& cam = camera();
    const float w = static_cast<float>(cam.pixelWidth());
    const float h = static_cast<float>(cam.pixelHeight());
    // The range starts inside out, at w and 0, so that the first target narrows it from both ends.
    float left = w, right = 0.0f;
    for (const auto* title : {&intro::AnimationManager::openingTitlesMusic,
                              &intro::AnimationManager::partOneTitlesPartNumber,
                              &intro::AnimationManager::partTwoTitlesPartNumber,
                              &intro::AnimationManager::partTwoTitlesPartName}) {
        // Each entry is the address of a static pointer: *title is that pointer, and (**title)[i]
        // is one element of the title.
        for (int i = 0; i < (*title)->Length(); ++i)
            for (const Vec3& target : (**title)[i].Targets()) {
                const Vec3 s = cam.worldToScreen(target);
                EXPECT_GT(s.x, 0.02f * w) << (**title)[i].Code();
                EXPECT_LT(s.x, 0.98f * w) << (**title)[i].Code();
                EXPECT_GT(s.y, 0.2f * h) << (**title)[i].Code();
                EXPECT_LT(s.y, 0.8f * h) << (**title)[i].Code();
                // The extremes run over all the titles together. With w = 1080 the tolerance is 54
                // pixels, so a leftmost target at 100 needs the rightmost between 926 and 1034.
                left = std::min(left, s.x);
                right = std::max(right, s.x);
            }
    }
    // Centred: the margins left and right differ by little.
    EXPECT_NEAR(left, w - right, 0.05f * w);
    EXPECT_GT(cam.transform().position().z - 105.0f, 80.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, IntroFraming,
                         ::testing::Values(Screen{"Portrait9x16", 1080, 1920},
                                           Screen{"TallPhone", 1080, 2340},
                                           Screen{"LaptopWindow", 1366, 768},
                                           Screen{"Square", 1000, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroSceneTest, OpensQuietlyThenHintsAndAnyKeyGoesOnToTheMenu) {
    start();
    // The hint is hidden after 3 s and shown after 6 s, so its delay must end between the two; its
    // text is set even while it is hidden.
    seconds(3.0);
    EXPECT_FALSE(hint().visible) << "the opening plays undisturbed";
    EXPECT_EQ(hint().text(), "Tap or press any key");
    seconds(3.0);
    EXPECT_TRUE(hint().visible);
    EXPECT_GT(hint().color.a, 0.4f);
    EXPECT_EQ(world->activeScene().name, "Intro");
    input->injectKey(platform::Key::Space, true);
    seconds(0.1);
    EXPECT_EQ(world->activeScene().name, "Menu");
    EXPECT_TRUE(intro::Space::planetesimals.empty()) << "the particles went with the scene";
}

TEST_F(IntroSceneTest, ATouchAlsoGoesOnAndASecondVisitPlaysLikeTheFirst) {
    start();
    // Quarter-second frames reach bar 45 in few steps, so the first visit has changed the static
    // state well before the touch ends it.
    world->clock().setFixedFrameTime(0.25);
    while (intro::Sequencer::CurrentBar() < 45) world->runFrame(0.25);
    world->clock().setFixedFrameTime(kFrame);
    input->injectTouch(3, platform::TouchPhase::Began, {500.0f, 900.0f});
    seconds(0.1);
    ASSERT_EQ(world->activeScene().name, "Menu");
    input->injectTouch(3, platform::TouchPhase::Ended, {500.0f, 900.0f});
    seconds(0.1);

    // Nothing resets the static state here: the scene itself has to bring it back to its start,
    // which the checks below compare with a first visit.
    world->loadScene("Intro");
    seconds(0.1);
    EXPECT_EQ(intro::Space::planetesimals.size(), 1331u);
    EXPECT_EQ(intro::Sequencer::CurrentBar(), 1);
    EXPECT_EQ(intro::TwinGalaxyAnimation::t(), 0.0f);
    EXPECT_TRUE(intro::AnimationManager::openingTitlesMusic->planetesimalsUsed().empty());
    EXPECT_FALSE(hint().visible) << "the hint waits again";
    EXPECT_EQ(camera().transform().position(),
              app::introCameraPosition(camera().aspect(), camera().fieldOfView));
}

}  // namespace

TEST_F(IntroSceneTest, TheRidingCameraTurnsBackToTheCloudOnceItHasFlownThrough) {
    start();
    world->clock().setFixedFrameTime(0.25);
    while (intro::Sequencer::CurrentBar() < 99) world->runFrame(0.25);
    // Frames of 0.1 s: physics keeps pace (five steps each).
    world->clock().setFixedFrameTime(0.1);
    // A reference, so the loop below sees the camera move. Its limit at bar 190 ends the wait if
    // the camera never passes z = -60, and the assertion then fails instead of the test hanging.
    platform::Transform& t = camera().transform();
    while (t.position().z > -60.0f && intro::Sequencer::CurrentBar() < 190) world->runFrame(0.1);
    ASSERT_NE(t.parent(), nullptr) << "the camera rides a particle";
    ASSERT_LT(t.position().z, -60.0f) << "the ride goes through the cloud";
    for (int i = 0; i < 30; ++i) world->runFrame(0.1);
    // The camera looks along its own negative z. The dot product with the unit vector from the
    // camera to the origin is the cosine of the angle between them, so above 0.9 means within
    // about 26 degrees.
    const Vec3 forward = t.rotation() * Vec3(0.0f, 0.0f, -1.0f);
    EXPECT_GT(glm::dot(forward, glm::normalize(-t.position())), 0.9f);
}
