/*
 * Checks how a sound source plays, seeks, fades and stops, without a sound device. Time passes in
 * two ways that add up: running world frames advances playback by the frame time, and calling the
 * mixer directly advances it by the frames mixed while handing back the samples to look at.
 * Positions are therefore compared within a frame or two, and sample values on clips whose content
 * is known. Level changes glide over a few hundred frames, so tests mix past the glide before they
 * expect a settled level or exact silence.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "test_clips.h"

namespace {

using audio_test::constantClip;
using audio_test::rampClip;
using platform::Audio;
using platform::AudioClip;
using platform::AudioOptions;
using platform::AudioSource;

// At 48000 Hz one such frame mixes 2400 sample frames, far more than a gain change needs to
// settle.
constexpr double kFrame = 0.05;
// The length of one sample frame in seconds, used as the tolerance for positions.
constexpr float kOneFrame = 1.0f / Audio::kSampleRate;
// Frames a gain change needs to settle.
constexpr int kGlide = 260;

// Each test gets a fresh world with its own mixer, so no sound is left over from another test.
class AudioSourceTest : public ::testing::Test {
  protected:
    // The world owns the object and its source; the reference is good only until that object is
    // removed.
    AudioSource& addSource(AudioClip clip, bool playOnCreate = false) {
        auto& o = world.createObject("speaker");
        return o.addComponent<AudioSource>(std::move(clip), playOnCreate);
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(kFrame);
    }
    // Interleaved stereo: frame i is at out[2 * i] on the left and out[2 * i + 1] on the right.
    // Mixing moves the playing sources on, so these frames count in later position checks.
    std::vector<float> mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        audio.mix(out);
        return out;
    }

    platform::World world;
    // Must stay below `world`, which has to be constructed before a module can be added to it.
    Audio& audio = world.addModule<Audio>(AudioOptions{.deviceless = true});
};

TEST_F(AudioSourceTest, PlaysFromTheCallOnAndFollowsTheUnscaledFrameClock) {
    AudioSource& s = addSource(constantClip(0.5f, 2.0));
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());  // before anything was mixed
    EXPECT_EQ(s.time(), 0.0f);
    runFrames(10);
    EXPECT_NEAR(s.time(), 0.5f, kOneFrame);
    // A time scale of 0 stops scaled time, yet the four frames still add 0.2 s to the 0.5 s
    // already played.
    world.clock().setTimeScale(0.0f);  // a paused game: the music plays on
    runFrames(4);
    EXPECT_NEAR(s.time(), 0.7f, kOneFrame);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, ClipThatReachesItsEndStopsAndRewinds) {
    AudioSource& s = addSource(constantClip(0.5f, 1.0));
    s.play();
    // 19 frames of 0.05 s reach 0.95 s of the 1 s clip; the 20th reaches the end, which stops the
    // source and puts it back to 0.
    runFrames(19);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.95f, kOneFrame);
    runFrames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    EXPECT_EQ(audio.activeSourceCount(), 0);
    s.play();  // and plays again from the start
    EXPECT_TRUE(s.isPlaying());
    runFrames(2);
    EXPECT_NEAR(s.time(), 0.1f, kOneFrame);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAroundAndNeverStops) {
    AudioSource& s = addSource(constantClip(0.5f, 1.0));
    s.setLoop(true);
    s.play();
    // 50 frames are 2.5 s: two whole passes of the 1 s clip and half of a third.
    runFrames(50);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, kOneFrame);
}

TEST_F(AudioSourceTest, LoopingClipCarriesTheOvershootOfItsEndIntoTheNextPass) {
    AudioSource& s = addSource(constantClip(0.5f, 1.0));
    s.setLoop(true);
    s.play();
    // Frames of 0.03 s never land on the clip's end: the 34th frame ends 0.02 s past it.
    for (int i = 0; i < 40; ++i) world.runFrame(0.03);
    EXPECT_TRUE(s.isPlaying());
    // 40 frames are 1.2 s, so 0.2 s into the second pass. Dropping the 0.02 s overshoot would give
    // 0.18 s, well outside the tolerance.
    EXPECT_NEAR(s.time(), 0.2f, 2 * kOneFrame);
}

TEST_F(AudioSourceTest, SettingThePositionWhilePlayingJumpsThere) {
    AudioSource& s = addSource(rampClip(2.0));
    s.play();
    runFrames(4);
    s.setTime(1.25f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 1.25f, kOneFrame);
    // The mix continues from the new place (once the short fade-in is over).
    const std::vector<float> out = mix(1024);
    // 1.25 s is frame 60000, and the ramp holds the frame number divided by 65536, so sample i
    // must be (60000 + i) / 65536. Any slip in the seek shows as a wrong value.
    const int start = static_cast<int>(1.25 * Audio::kSampleRate);
    for (int i = kGlide; i < 1024; i += 97) {
        EXPECT_FLOAT_EQ(out[2 * i], static_cast<float>(start + i) / 65536.0f) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], -out[2 * i]);
    }
    runFrames(2);
    // The 1024 frames mixed by hand count as well as the two world frames of 0.05 s.
    EXPECT_NEAR(s.time(), 1.25f + 1024.0f / Audio::kSampleRate + 0.1f, kOneFrame);
}

TEST_F(AudioSourceTest, PlayRestartsUnlessAPositionWasJustSet) {
    AudioSource& s = addSource(constantClip(0.5f, 10.0));
    s.play();
    runFrames(10);
    // No position was set before this call, so it goes back from 0.5 s to the start.
    s.play();
    EXPECT_EQ(s.time(), 0.0f);
    runFrames(10);
    // A loop jump: the position is set, then playback is started again.
    s.setTime(4.0f);
    // play() after setTime() must keep the 4 s instead of rewinding; music that loops by jumping
    // back to a point depends on it.
    s.play();
    EXPECT_NEAR(s.time(), 4.0f, kOneFrame);
    EXPECT_TRUE(s.isPlaying());
    runFrames(2);
    EXPECT_NEAR(s.time(), 4.1f, kOneFrame);
    // While stopped, a set position is where the next play starts.
    s.stop();
    // stop() rewinds, so a position meant for the next play has to be set after it.
    EXPECT_EQ(s.time(), 0.0f);
    s.setTime(2.0f);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_NEAR(s.time(), 2.0f, kOneFrame);
}

// Positions are held between 0 and the clip's length: -3 becomes 0, and 7 becomes 1.0, the end
// itself.
TEST_F(AudioSourceTest, PositionIsClampedToTheClip) {
    AudioSource& s = addSource(constantClip(0.5f, 1.0));
    s.setTime(-3.0f);
    EXPECT_EQ(s.time(), 0.0f);
    s.setTime(7.0f);
    EXPECT_FLOAT_EQ(s.time(), 1.0f);
}

TEST_F(AudioSourceTest, MuteKeepsThePositionRunningButSilencesTheSource) {
    AudioSource& s = addSource(constantClip(0.5f, 5.0));
    s.setMute(true);
    s.play();
    runFrames(10);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, kOneFrame);
    // Exactly zero from the first sample, as the mute was set before playing and there is no old
    // level to fade from.
    const std::vector<float> silent = mix(512);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float v) { return v == 0.0f; }));
    s.setMute(false);
    const std::vector<float> heard = mix(512);
    // Index 2 * 511 is the left sample of the last frame, well past the glide, so the full 0.5 is
    // due there, while the first sample is still near 0.
    EXPECT_FLOAT_EQ(heard[2 * 511], 0.5f);  // faded in, not switched on with a click
    EXPECT_LT(heard[0], 0.01f);
}

TEST_F(AudioSourceTest, VolumeScalesTheOutputSamples) {
    struct Case {
        float set;
        float expected;
    };
    // The last two cases lie outside 0 to 1 and are clamped: 1.7 plays at 1 and -0.3 is silent.
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.25f, 0.25f}, Case{0.0f, 0.0f},
                         Case{1.7f, 1.0f}, Case{-0.3f, 0.0f}}) {
        AudioSource& s = addSource(constantClip(0.8f, 1.0));
        s.setVolume(c.set);
        EXPECT_FLOAT_EQ(s.volume(), c.expected);
        s.play();
        // Checked from frame 0 on: a clip started at its beginning has its full level at once,
        // unlike one that was moved or unmuted.
        const std::vector<float> out = mix(256);
        for (int i = 0; i < 256; i += 51) {
            EXPECT_FLOAT_EQ(out[2 * i], 0.8f * c.expected) << "volume " << c.set;
            EXPECT_FLOAT_EQ(out[2 * i + 1], 0.8f * c.expected) << "volume " << c.set;
        }
        s.stop();
        mix(kGlide);  // let the stopped source fade away before the next case
    }
}

TEST_F(AudioSourceTest, VolumeChangeWhilePlayingGlidesToTheNewLevel) {
    AudioSource& s = addSource(constantClip(0.8f, 1.0));
    s.play();
    mix(64);
    s.setVolume(0.5f);
    const std::vector<float> out = mix(512);
    EXPECT_GT(out[0], 0.4f);  // still near the old level: no step
    // Neighbouring left samples may differ by at most 0.0032, so the fall from 0.8 to 0.4 takes at
    // least 125 frames.
    for (int i = 1; i < 512; ++i) EXPECT_LE(std::abs(out[2 * i] - out[2 * i - 2]), 0.8f / 250);
    EXPECT_FLOAT_EQ(out[2 * 511], 0.4f);
}

TEST_F(AudioSourceTest, SourcesAddUpAndOneShotsOverlapThemselves) {
    AudioSource& a = addSource(constantClip(0.1f, 1.0));
    AudioSource& b = addSource(constantClip(0.2f, 1.0));
    a.play();
    b.play();
    // Index 6 is the left sample of frame 3: 0.1 + 0.2.
    EXPECT_FLOAT_EQ(mix(8)[6], 0.3f);
    a.stop();
    b.stop();
    // Lets both stopped sources fade away, as their tails would add to the one-shot levels below.
    mix(kGlide);

    AudioSource& shots = addSource(constantClip(0.1f, 0.5));
    shots.playOneShot();
    mix(100);
    shots.playOneShot(0.5f);
    EXPECT_EQ(shots.oneShotCount(), 2);
    EXPECT_FALSE(shots.isPlaying());  // one-shots are not the source's own playback
    // The first shot at 0.1 plus the second at half volume, 0.05. The second does not cut off the
    // first.
    EXPECT_FLOAT_EQ(mix(8)[0], 0.15f);
    runFrames(11);  // 0.55 s: both have ended
    EXPECT_EQ(shots.oneShotCount(), 0);
    shots.playOneShot();
    // stop() ends one-shots too, though isPlaying() does not report them.
    shots.stop();
    EXPECT_EQ(shots.oneShotCount(), 0);
}

TEST_F(AudioSourceTest, StoppingFadesOutInsteadOfCuttingOff) {
    AudioSource& s = addSource(constantClip(0.5f, 1.0));
    s.play();
    mix(100);
    s.stop();
    // The state changes at once; only the sound lingers, falling without ever rising and ending at
    // exactly 0.
    EXPECT_FALSE(s.isPlaying());
    const std::vector<float> out = mix(512);
    EXPECT_GT(out[0], 0.45f);
    for (int i = 1; i < 512; ++i) EXPECT_LE(out[2 * i], out[2 * i - 2]);
    EXPECT_EQ(out[2 * 511], 0.0f);
    EXPECT_EQ(audio.activeSourceCount(), 0);
}

TEST_F(AudioSourceTest, DeactivatedOrRemovedObjectFallsSilent) {
    AudioSource& s = addSource(constantClip(0.5f, 5.0));
    s.play();
    runFrames(4);
    // Deactivating stops playback for good: switching the object on again does not resume a source
    // that was started by hand.
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.play();  // an inactive source does not start
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().setActive(true);
    EXPECT_FALSE(s.isPlaying());

    AudioSource& autoPlay = addSource(constantClip(0.5f, 5.0), true);
    EXPECT_TRUE(autoPlay.isPlaying());  // plays on creation
    runFrames(4);
    autoPlay.gameObject().setActive(false);
    // A source made to play on creation starts again whenever its object is reactivated here, from
    // 0 and not from the 0.2 s it had reached.
    autoPlay.gameObject().setActive(true);
    EXPECT_TRUE(autoPlay.isPlaying());
    EXPECT_EQ(autoPlay.time(), 0.0f);  // from the start again

    // Started again so that both sources are playing when their objects are removed. The frame run
    // afterwards gives the removal and the fades time to finish before silence is expected.
    s.play();
    world.remove(s.gameObject());
    world.remove(autoPlay.gameObject());
    runFrames(1);
    EXPECT_EQ(audio.activeSourceCount(), 0);
    const std::vector<float> out = mix(64);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

TEST_F(AudioSourceTest, DetachedSoundOutlivesItsSourceAndEndsWithItsClip) {
    AudioSource& click = addSource(constantClip(0.5f, 0.1));
    click.setVolume(0.5f);
    click.playDetached();
    click.playOneShot();  // the ordinary one-shot goes with the source
    // Removes the object at once, so `click` must not be used after this line. Only the detached
    // sound may go on.
    world.removeNow(click.gameObject());
    runFrames(1);
    EXPECT_EQ(audio.activeSourceCount(), 1);
    // One frame used 0.05 s of the 0.1 s clip, so the detached sound is still playing: clip level
    // 0.5 at volume 0.5 gives 0.25.
    const std::vector<float> out = mix(64);
    EXPECT_NEAR(out[0], 0.25f, 1e-4f);  // at the source's volume, the removed one-shot silent

    AudioSource& muted = addSource(constantClip(0.5f, 0.1));
    muted.setMute(true);
    muted.playDetached();
    runFrames(2);  // past the 0.1 s clip
    // Covers both detached sounds: the one from the removed source has run out by now as well, and
    // the muted one leaves nothing behind.
    EXPECT_EQ(audio.activeSourceCount(), 0);
}

TEST_F(AudioSourceTest, AllSourcesOnActiveObjectsCanBeFoundAndStopped) {
    AudioSource& a = addSource(constantClip(0.5f, 5.0), true);
    AudioSource& b = addSource(constantClip(0.5f, 5.0), true);
    AudioSource& hidden = addSource(constantClip(0.5f, 5.0));
    hidden.gameObject().setActive(false);
    auto found = world.findActiveComponents<AudioSource>();
    // The source on the inactive object is left out, and the others come in the order they were
    // created.
    EXPECT_EQ(found, (std::vector<AudioSource*>{&a, &b}));
    for (AudioSource* s : found) s->stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndRewinds) {
    AudioSource& s = addSource(constantClip(0.5f, 5.0, "first"));
    s.play();
    runFrames(3);
    // Changed 0.15 s into the first clip: the new clip neither inherits that position nor starts
    // by itself.
    s.setClip(constantClip(0.5f, 3.0, "second"));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    EXPECT_EQ(s.clip().name(), "second");
    EXPECT_FLOAT_EQ(s.clip().length(), 3.0f);
}

TEST_F(AudioSourceTest, MasterMuteSilencesEverythingWhilePositionsRun) {
    AudioSource& s = addSource(constantClip(0.5f, 5.0), true);
    audio.setMuted(true);
    // The mute glides too, so these frames still hold the fading sound and are thrown away.
    mix(kGlide);
    const std::vector<float> out = mix(256);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    runFrames(2);
    // Muted playback still advances: 260 + 256 mixed frames, then two world frames of 0.05 s.
    EXPECT_NEAR(s.time(), (kGlide + 256) * kOneFrame + 0.1f, kOneFrame);
    audio.setMuted(false);
    mix(kGlide);
    EXPECT_FLOAT_EQ(mix(4)[0], 0.5f);
}

TEST_F(AudioSourceTest, OptionMutedStartsMuted) {
    // A world of its own, since the fixture's mixer was created without the option.
    platform::World quiet;
    Audio& a = quiet.addModule<Audio>(AudioOptions{.deviceless = true, .muted = true});
    EXPECT_TRUE(a.muted());
    EXPECT_FALSE(a.hasDevice());
}

TEST_F(AudioSourceTest, ClipAtAnotherRateKeepsItsSpeedAndPitch) {
    AudioSource& s = addSource(rampClip(2.0, 24000));
    EXPECT_FLOAT_EQ(s.clip().length(), 2.0f);
    s.play();
    const std::vector<float> out = mix(512);
    // Two output frames per clip frame, halfway values between them.
    EXPECT_FLOAT_EQ(out[2 * 100], 50.0f / 65536.0f);
    // Output frame 101 falls at clip frame 50.5, so it is the mean of clip frames 50 and 51.
    EXPECT_FLOAT_EQ(out[2 * 101], 50.5f / 65536.0f);
    runFrames(10);
    // One frame of this 24000 Hz clip lasts two output frames, hence the doubled tolerance.
    EXPECT_NEAR(s.time(), 0.5f + 512 * kOneFrame, 2 * kOneFrame);
}

// Without an Audio module nothing moves the position: play() marks the source as playing, but its
// time stays at 0.
TEST(AudioSourceWithoutMixer, KeepsItsStateButDoesNotAdvance) {
    platform::World world;
    auto& s = world.createObject("speaker").addComponent<AudioSource>(constantClip(0.5f, 1.0));
    s.play();
    world.runFrame(0.05);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

}  // namespace
