// The limiter on the master mix: many loud sources at once never clip, and a
// single source below the ceiling passes untouched, so it never pumps.

#include "platform/audio/detail/master_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/sounds/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_render.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "test_clips.h"

namespace {

using platform::Audio;
using platform::AudioSource;

// Plays sources in a world whose audio module is created deviceless, so each test pulls the master
// mix by calling mix() itself.
class MasterMix : public ::testing::Test {
  protected:
    // Each call creates its own object and source, so playing one clip repeatedly layers it
    // instead of restarting it.
    AudioSource& play(const platform::AudioClip& clip) {
        auto& s = world.createObject("speaker").addComponent<AudioSource>(clip);
        s.play();
        return s;
    }
    // The buffer is interleaved stereo, hence two floats per frame.
    std::vector<float> mix(double seconds) {
        std::vector<float> out(static_cast<std::size_t>(seconds * Audio::kSampleRate) * 2);
        audio.mix(out);
        return out;
    }
    static float peak(const std::vector<float>& s) {
        float p = 0.0f;
        for (float v : s) p = std::max(p, std::abs(v));
        return p;
    }

    platform::World world;
    // Initialised from world, so it must stay declared after it.
    Audio& audio = world.addModule<Audio>(platform::AudioOptions{.deviceless = true});
};

TEST_F(MasterMix, TenLoudSourcesAtOnceNeverGoPastFullScale) {
    const platform::AudioClip clips[] = {sounds::brickBreak(), sounds::paddleHit(),
                                         sounds::gunVolley(), audio_test::constantClip(0.9f, 0.5)};
    // Ten plays over four clips start the first two clips three times and the others twice; the
    // two 0.9 constants alone sum to 1.8.
    for (int i = 0; i < 10; ++i) play(clips[i % 4]);
    const std::vector<float> out = mix(0.5);
    EXPECT_LE(peak(out), platform::detail::MasterLimiter::kCeiling + 1e-6f);
    EXPECT_GT(peak(out), 0.8f);  // limited, not silenced
}

TEST_F(MasterMix, ASingleSourceBelowTheCeilingPassesUntouched) {
    const platform::AudioClip ping = sounds::brickBreak();
    play(ping);
    const std::vector<float> out = mix(ping.length());
    const std::vector<float> alone = platform::renderSamples(ping);
    // Equal sizes are required before the loop indexes both buffers.
    ASSERT_EQ(out.size(), alone.size());
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], alone[i]) << i;
}

// A steady source over the ceiling is held at one level, not pumped up and down.
TEST_F(MasterMix, ASteadyLoudSourceIsHeldAtOneLevel) {
    play(audio_test::constantClip(1.0f, 1.0));
    // Stops short of the clip's one second, so its end cannot widen the measured range.
    std::vector<float> out = mix(0.9);
    // Skips the first 512 stereo frames, leaving the limiter's initial response out of the
    // comparison.
    const auto settled = std::vector<float>(out.begin() + 2 * 512, out.end());
    const auto [lo, hi] = std::minmax_element(settled.begin(), settled.end());
    EXPECT_LE(*hi, platform::detail::MasterLimiter::kCeiling + 1e-6f);
    // The input is constant, so any spread here would come from changing gain.
    EXPECT_LT(*hi - *lo, 1e-3f);
}

}  // namespace
