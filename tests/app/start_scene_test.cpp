// The web page's first scene: the title with the best score, and the way on
// to the intro on letting go of a touch, a click or a key, with the intro
// (and its music) then playing from its beginning.

#include "app/scenes/start/start_scene.h"

#include <string>

#include "app_world.h"
#include "intro/sequencer.h"
#include "platform/ui/text_label.h"

namespace {

struct Gesture {
    const char* name;
    const char* down;
    const char* up;
};

class StartScene : public testing_app::AppWorld, public ::testing::WithParamInterface<Gesture> {
  protected:
    std::string text(const char* object) const {
        const platform::GameObject* o = world.findActiveByName(object);
        return o ? o->getComponent<platform::TextLabel>()->text() : "(none)";
    }
};

TEST_P(StartScene, ShowsTheBestScoreAndStartsTheIntroWhenLetGo) {
    ASSERT_TRUE(world.settings().setInt("HighScores", 4321));
    ASSERT_TRUE(world.loadSceneNow("Start"));
    frames(3);
    EXPECT_EQ(text("TapToStart"), "TAP TO START");
    EXPECT_EQ(text("BestScore"), "BEST SCORE 4321");

    // Held for a while: still the start screen.
    script(at(1, GetParam().down) + at(20, GetParam().up));
    frames(19);
    EXPECT_EQ(scene(), "Start");
    frames(2);
    ASSERT_EQ(scene(), "Intro");
    // The intro goes on by itself from its first beat; the tap did not skip it.
    frames(120);
    EXPECT_EQ(scene(), "Intro");
    EXPECT_NEAR(intro::Sequencer::Time(), 120 * kFrame, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, StartScene,
    ::testing::Values(Gesture{"Touch", "touch down 270 480", "touch up 270 480"},
                      Gesture{"Click", "pointer down 270 480", "pointer up 270 480"},
                      Gesture{"Key", "key down Space", "key up Space"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
