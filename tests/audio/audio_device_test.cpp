// The device path, on SDL's dummy driver (which plays nothing) and on a driver
// that does not exist (a machine without sound).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "test_clips.h"

namespace {

using platform::Audio;
using platform::AudioOptions;
using platform::AudioSource;

// Sets SDL's audio driver for the life of the scope.
class AudioDriver {
  public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (previous_.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        }
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

  private:
    std::string previous_;
};

TEST(AudioDevice, MixIsQueuedAheadAndPositionsFollowTheMix) {
    AudioDriver driver("dummy");
    platform::World world;
    Audio& audio = world.addModule<Audio>(AudioOptions{.deviceLead = 0.05});
    ASSERT_TRUE(audio.hasDevice());
    auto& s = world.createObject("speaker").addComponent<AudioSource>(
        audio_test::constantClip(0.5f, 5.0), true);
    world.runFrame(1.0 / 60);
    // The first frame fills the queue up to the lead, whatever the frame time.
    EXPECT_GE(s.time(), 0.05f);
    EXPECT_LT(s.time(), 0.5f);
    EXPECT_TRUE(s.isPlaying());
}

// A scene's build and first frames are the longest gap between two top-ups:
// music kept across the load is queued as far ahead as the lead may reach
// before the build starts, so the device does not run dry while it builds.
TEST(AudioDevice, MusicKeptAcrossALoadIsQueuedToTheLongestLeadBeforeTheBuild) {
    AudioDriver driver("dummy");
    platform::World world;
    Audio& audio = world.addModule<Audio>(AudioOptions{.deviceLead = 0.05, .maxDeviceLead = 0.6});
    ASSERT_TRUE(audio.hasDevice());
    auto& music = world.createObject("music");
    music.keepAcrossSceneLoads();
    auto& s = music.addComponent<AudioSource>(audio_test::constantClip(0.5f, 5.0), true);
    float mixedWhenBuilt = -1.0f;
    world.scenes().add("Next", [&](platform::World&) { mixedWhenBuilt = s.time(); });
    world.runFrame(1.0 / 60);
    EXPECT_LT(s.time(), 0.5f);
    world.loadScene("Next");
    world.runFrame(1.0 / 60);
    EXPECT_GE(mixedWhenBuilt, 0.6f);
    EXPECT_TRUE(s.isPlaying());
}

TEST(AudioDevice, NoDeviceMeansOneLogLineAndSilentPlayByTheFrameClock) {
    AudioDriver driver("no-such-driver");
    platform::log::Capture capture;
    platform::World world;
    Audio& audio = world.addModule<Audio>();
    EXPECT_FALSE(audio.hasDevice());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("no audio device"));
    auto& s = world.createObject("speaker").addComponent<AudioSource>(
        audio_test::constantClip(0.5f, 5.0), true);
    for (int i = 0; i < 4; ++i) world.runFrame(0.05);
    EXPECT_NEAR(s.time(), 0.2f, 1.0f / Audio::kSampleRate);
}

}  // namespace
