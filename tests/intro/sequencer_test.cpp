// The beat clock: time, bars and beats from the frame times, and the loop
// back to bar 60.

#include "intro/sequencer.h"

#include <gtest/gtest.h>

#include <span>

#include "intro_scene.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

using intro::Sequencer;
using namespace platform;

namespace {

// A silent stand-in for the intro's track, as long as the real one.
AudioClip silentTrack() {
    // The length matters, not the sound: 601.6 s leaves room for the loop point near 595.3 s. The
    // rate of 8000 sets how finely a position can be held, hence the 1/8000 s tolerance in the
    // loop test.
    return AudioClip::procedural("intro", 601.6, 8000, [](std::int64_t, std::span<float> out) {
        for (float& s : out) s = 0.0f;
    });
}

// Sequencer is a component, but its time and count are read through static functions. The tests
// therefore drive frames through the world and read the result from the class, without holding on
// to the component.
class SequencerTest : public intro_test::IntroScene {
  protected:
    void SetUp() override {
        IntroScene::SetUp();
        makeWorld(kFrame, false);
    }
    Sequencer& sequencer() {
        World::BuildScope scope(*world);
        GameObject& o = world->createObject("Sequencer");
        // The source sits on the same object as the sequencer, and music keeps its address so that
        // tests can compare the playing position with the clock.
        music = &o.addComponent<AudioSource>(silentTrack());
        return o.addComponent<Sequencer>();
    }
    // Runs frames of `seconds` each until the clock has passed `until`.
    void runClockTo(double until, double seconds) {
        // The frame time set here stays in force after the loop, which can overshoot `until` by up
        // to one frame.
        world->clock().setFixedFrameTime(seconds);
        while (Sequencer::Time() < until) world->runFrame(seconds);
    }
    AudioSource* music = nullptr;
};

// Bar and beat as one value, so that a wrap from beat 4 to beat 1 of the next bar is compared in
// one step.
struct Count {
    int bar, beat;
    friend bool operator==(const Count&, const Count&) = default;
};
Count count() {
    return {Sequencer::CurrentBar(), Sequencer::CurrentBeat()};
}
std::ostream& operator<<(std::ostream& os, const Count& c) {
    return os << "bar " << c.bar << " beat " << c.beat;
}

}  // namespace

TEST_F(SequencerTest, ReadsZeroUntilTheFirstFrameThenStartsTheMusicAtBarOneBeatOne) {
    sequencer();
    EXPECT_EQ(Sequencer::BarDuration(), 0.0f);
    EXPECT_EQ(count(), (Count{0, 0}));

    frames(1);
    EXPECT_EQ(Sequencer::Time(), 0.0f);
    EXPECT_EQ(count(), (Count{1, 1}));
    // 77 beats a minute make a beat 60 / 77 = 0.779 s, and four of them a bar of 3.117 s.
    EXPECT_EQ(Sequencer::BeatDuration(), 60.0 / 77.0);
    EXPECT_EQ(Sequencer::BarDuration(), 3.1168830394744873f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LE(music->time(), static_cast<float>(kFrame)) << "started from 0 this frame";
}

TEST_F(SequencerTest, TheApplicationsFirstTwoFramesDoNotAdvanceTheClock) {
    sequencer();
    frames(2);
    EXPECT_EQ(Sequencer::Time(), 0.0f);
    frames(1);
    EXPECT_EQ(Sequencer::Time(), 0.1f);
    frames(3);
    // Compared with a tolerance, since 0.4 is a sum of rounded steps.
    EXPECT_FLOAT_EQ(Sequencer::Time(), 0.4f);
}

TEST_F(SequencerTest, EveryBeatComesInTurnInTheFirstFrameThatPassesItsStart) {
    sequencer();
    const double frame = 1.0 / 60.0;
    world->clock().setFixedFrameTime(frame);
    Count last{1, 1};
    int beatsSeen = 1;
    // A frame of 1/60 s is far shorter than a beat, so no frame can pass two beat starts and each
    // change must be to the next beat.
    while (Sequencer::Time() < 200.0f) {
        const float before = Sequencer::Time();
        world->runFrame(frame);
        const Count now = count();
        if (now == last) continue;
        const Count next = last.beat == 4 ? Count{last.bar + 1, 1} : Count{last.bar, last.beat + 1};
        ASSERT_EQ(now, next) << "one beat at a time, 4 wrapping to 1 of the next bar";
        // Beat k of bar b starts after ((b - 1) * 4 + k - 1) beats.
        const double start = ((now.bar - 1) * 4 + now.beat - 1) * Sequencer::BeatDuration();
        ASSERT_GT(Sequencer::Time(), start) << now;
        // The bounds are strict on one side alone: a clock standing exactly on a start still
        // belongs to the beat before.
        ASSERT_LE(before, start) << now << ": the first frame past its start";
        last = now;
        ++beatsSeen;
    }
    // 200 s hold 256.7 beats: 256 starts are passed after the first beat, so 257 are seen. The
    // last one is beat 1 of bar 65, after 64 full bars.
    EXPECT_EQ(beatsSeen, static_cast<int>(200.0 / Sequencer::BeatDuration()) + 1);
    EXPECT_EQ(last.bar, 65);
}

TEST_F(SequencerTest, AClockExactlyAtTheEndOfABeatStaysInThatBeat) {
    sequencer();
    frames(2);
    // 77 beats last exactly 60 s: bar 20, beat 1 ends there.
    runClockTo(60.0, 0.25);
    ASSERT_EQ(Sequencer::Time(), 60.0f);
    EXPECT_EQ(count(), (Count{20, 1}));
    world->runFrame(0.25);
    EXPECT_EQ(count(), (Count{20, 2}));
}

TEST_F(SequencerTest, ALongFrameAdvancesOneBeatAndTheCountCatchesUpABeatPerFrame) {
    sequencer();
    frames(3);
    world->clock().setFixedFrameTime(2.0);
    world->runFrame(2.0);
    // Beats start at 0.78, 1.56 and 2.34 s, so 2.1 s lies in beat 3, but a frame moves the count
    // by one beat at most.
    EXPECT_EQ(count(), (Count{1, 2})) << "2.1 s spans three beats, one is counted";
    world->clock().setFixedFrameTime(0.001);
    world->runFrame(0.001);
    EXPECT_EQ(count(), (Count{1, 3}));
    world->runFrame(0.001);
    EXPECT_EQ(count(), (Count{1, 3})) << "caught up: beat 4 starts at 2.34 s";
}

TEST_F(SequencerTest, AtTheLoopPointTheMusicAndTheCountJumpBackToBarSixtyEveryTime) {
    sequencer();
    frames(2);
    // Bar 60 starts after 59 whole bars, that is 236 beats.
    const float barSixty = static_cast<float>(59 * 4 * (60.0 / 77.0));
    ASSERT_EQ(barSixty, 183.89610290527344f);
    // The second pass shows that the jump leaves the clock able to reach the loop point again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        runClockTo(595.2, 0.1);
        // Bar 191 beat 4 runs from 594.55 to 595.32 s, so the jump is at most a few frames of 0.1
        // s away.
        EXPECT_EQ(count(), (Count{191, 4}));
        for (int i = 0; i < 3 && count() != Count{60, 1}; ++i) world->runFrame(0.1);
        ASSERT_EQ(count(), (Count{60, 1}));
        // The source holds whole sample frames: the clock takes its rounding too.
        EXPECT_NEAR(Sequencer::Time(), barSixty, 1.0f / 8000.0f);
        // In the frame of the jump the music already plays on for 0.1 s while the clock stands at
        // bar 60; the clock reaches the same position one frame later.
        EXPECT_NEAR(music->time(), barSixty + 0.1f, 1e-3f) << "and the music plays on from there";
        EXPECT_TRUE(music->isPlaying());
        world->runFrame(0.1);
        EXPECT_EQ(count(), (Count{60, 1}));
        EXPECT_NEAR(Sequencer::Time(), barSixty + 0.1f, 1e-3f);
    }
}

TEST_F(SequencerTest, FramesWithoutTimeLeaveTheClockStandingWhileTheMusicPlaysOn) {
    sequencer();
    frames(10);
    const float clock = Sequencer::Time();
    const Count standing = count();
    const float musicBefore = music->time();
    world->clock().setTimeScale(0.0f);
    frames(30);
    EXPECT_EQ(Sequencer::Time(), clock);
    EXPECT_EQ(count(), standing);
    // The frames still last 0.1 s for the music: 30 of them play about 3 s while scaled time
    // stands.
    EXPECT_GT(music->time(), musicBefore + 2.0f);
}

TEST_F(SequencerTest, TheCountOutlivesTheIntroAndANewSequencerStartsAgain) {
    Sequencer& first = sequencer();
    runClockTo(10.0, 0.1);
    const Count reached = count();
    ASSERT_EQ(reached.bar, 4);
    world->remove(first.gameObject());
    frames(5);
    EXPECT_EQ(count(), reached);
    EXPECT_GE(Sequencer::Time(), 10.0f);

    sequencer();
    frames(1);
    // The two frames that do not count belong to the start of the application, long past here, so
    // the new clock moves in its first frame.
    EXPECT_EQ(Sequencer::Time(), 0.1f) << "from 0, plus its first frame";
    EXPECT_EQ(count(), (Count{1, 1}));
}
