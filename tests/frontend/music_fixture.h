#pragma once
// A headless world with a silent mixer (positions follow the frame clock),
// fixed 1/60-second frames, and a music object built like the game's: audio
// source, AudioManager, MusicVolume, DontDetroyMusic, tag "Music", with
// title and time labels and a mute picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/audio_manager.h"
#include "frontend/dont_detroy_music.h"
#include "frontend/music_volume.h"
#include "frontend/static_state.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/text_label.h"

namespace frontend_test {

// A constant level on both channels for `seconds`, named `name`.
inline platform::AudioClip toneClip(const std::string& name, double seconds, float level = 0.5f) {
    const auto frames = static_cast<std::size_t>(seconds * platform::Audio::kSampleRate);
    return platform::AudioClip::fromSamples(name, platform::Audio::kSampleRate, 2,
                                            std::vector<float>(frames * 2, level));
}

// The labels and mute picture of a sound panel, kept across loads like the
// game's kept canvas.
struct MusicDisplay {
    platform::TextLabel* title = nullptr;
    platform::TextLabel* time = nullptr;
    platform::GameObject* muteImage = nullptr;
};

inline MusicDisplay buildDisplay(platform::World& w) {
    platform::GameObject& panel = w.createObject("Panel");
    panel.keepAcrossSceneLoads();
    MusicDisplay d;
    d.title = &w.createObject("Title", &panel).addComponent<platform::TextLabel>();
    d.time = &w.createObject("Time", &panel).addComponent<platform::TextLabel>();
    d.muteImage = &w.createObject("Muted", &panel);
    d.muteImage->setActive(false);
    return d;
}

inline frontend::AudioManager& buildMusic(platform::World& w, const MusicDisplay& d,
                                          std::vector<platform::AudioClip> clips) {
    platform::World::BuildScope scope(w);
    platform::GameObject& o = w.createObject("Music");
    o.setTag(game::tag::kMusic);
    o.addComponent<platform::AudioSource>();
    auto& player = o.addComponent<frontend::AudioManager>();
    player.musicClips = std::move(clips);
    player.clipTitleText = d.title;
    player.clipTimeText = d.time;
    player.muteImage = d.muteImage;
    o.addComponent<frontend::MusicVolume>();
    o.addComponent<frontend::DontDetroyMusic>();
    return player;
}

class MusicWorld : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    MusicWorld() {
        frontend::resetStaticState();
        world->clock().setFixedFrameTime(kFrame);
        audio = &world->addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
    }
    ~MusicWorld() override {
        world.reset();
        frontend::resetStaticState();
    }

    // Clips "A", "B", "C" of 3 s, 4 s and 5 s.
    static std::vector<platform::AudioClip> threeClips() {
        return {toneClip("A", 3.0), toneClip("B", 4.0), toneClip("C", 5.0)};
    }
    frontend::AudioManager& music(std::vector<platform::AudioClip> clips = threeClips()) {
        display = buildDisplay(*world);
        player = &buildMusic(*world, display, std::move(clips));
        return *player;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    platform::AudioSource& source() {
        return *player->gameObject().getComponent<platform::AudioSource>();
    }
    std::string playing() { return source().isPlaying() ? source().clip().name() : "(silent)"; }

    std::unique_ptr<platform::World> world = std::make_unique<platform::World>(3);
    platform::Audio* audio = nullptr;
    MusicDisplay display;
    frontend::AudioManager* player = nullptr;
};

}  // namespace frontend_test
