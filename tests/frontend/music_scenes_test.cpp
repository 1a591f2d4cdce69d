// The music object across scene loads: one copy lives, the music never stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "music_fixture.h"

namespace frontend_test {
namespace {

// "Menu" holds a music object (its scene copy), "Game" none.
class MusicAcrossScenes : public MusicWorld {
  protected:
    MusicAcrossScenes() {
        display = buildDisplay(*world);
        world->scenes().add("Menu", [this](platform::World& w) {
            frontend::AudioManager& m = buildMusic(w, display, threeLongClips());
            if (!player) player = &m;
            lastBuilt = m.gameObject();
        });
        world->scenes().add("Game", [](platform::World& w) { w.createObject("Field"); });
    }
    static std::vector<platform::AudioClip> threeLongClips() {
        return {toneClip("A", 30.0), toneClip("B", 30.0), toneClip("C", 30.0)};
    }
    int musicObjects() { return static_cast<int>(world->findActiveWithTag("Music").size()); }

    // The music object built last (by the scene or a test), while it lives.
    platform::ObjectRef lastBuilt;
};

TEST_F(MusicAcrossScenes, TheReloadedScenesCopyGoesInItsFirstFrameWhileTheFirstPlaysOn) {
    ASSERT_TRUE(world->loadSceneNow("Menu"));
    seconds(1.0);
    world->loadScene("Game");
    seconds(1.0);
    EXPECT_EQ(musicObjects(), 1);
    EXPECT_EQ(playing(), "A");
    world->loadScene("Menu");
    frames(1);  // the load happens at the end of this frame
    ASSERT_NE(lastBuilt.get(), &player->gameObject());
    frames(1);  // the copy's first frame: gone at its end
    EXPECT_FALSE(lastBuilt);
    EXPECT_EQ(musicObjects(), 1);
    EXPECT_EQ(playing(), "A");
    EXPECT_GT(source().time(), 1.9f);  // not restarted
    EXPECT_EQ(display.title->text(), "A");
}

TEST_F(MusicAcrossScenes, TwoMusicObjectsInTheFirstSceneKeepTheFirst) {
    world->scenes().add("Twice", [this](platform::World& w) {
        player = &buildMusic(w, display, threeLongClips());
        lastBuilt = buildMusic(w, display, threeLongClips()).gameObject();
    });
    ASSERT_TRUE(world->loadSceneNow("Twice"));
    frames(2);
    EXPECT_EQ(musicObjects(), 1);
    EXPECT_FALSE(player->gameObject().isRemoved());
    EXPECT_FALSE(lastBuilt);
    EXPECT_EQ(playing(), "A");
}

// The mixed sound around two scene loads and a pause: every sample of the
// music is there, at the music volume.
TEST_F(MusicAcrossScenes, TheMixCrossesSceneLoadsAndAPauseWithoutAGap) {
    ASSERT_TRUE(world->loadSceneNow("Menu"));
    frames(1);
    constexpr std::size_t kBlock = platform::Audio::kSampleRate / 60;
    std::vector<float> block(kBlock * 2);
    float quietest = 1.0f;
    float loudest = 0.0f;
    const auto frameAndMix = [&] {
        frames(1);
        audio->mix(block);
        for (float s : block) {
            quietest = std::min(quietest, std::abs(s));
            loudest = std::max(loudest, std::abs(s));
        }
    };
    for (int i = 0; i < 30; ++i) frameAndMix();  // lets the volume settle on 0.7
    quietest = 1.0f;
    world->loadScene("Game");
    for (int i = 0; i < 60; ++i) frameAndMix();
    world->clock().setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) frameAndMix();
    world->loadScene("Menu");
    for (int i = 0; i < 60; ++i) frameAndMix();
    EXPECT_NEAR(quietest, 0.5f * 0.7f, 0.01f);
    EXPECT_NEAR(loudest, 0.5f * 0.7f, 0.01f);
    EXPECT_EQ(playing(), "A");
}

}  // namespace
}  // namespace frontend_test
