// The music player: playlist order, the end-of-clip watcher, the labels, mute
// and the program-wide volume.

#include <gtest/gtest.h>

#include "frontend/play_time_text.h"
#include "frontend/stop_audio.h"
#include "frontend/volume_slider.h"
#include "music_fixture.h"
#include "platform/ui/slider.h"

namespace frontend_test {
namespace {

struct TimeCase {
    const char* name;
    int play;
    int length;
    const char* text;
};

class PlayTimeText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(PlayTimeText, Reads) {
    // Both arguments are whole seconds, the play position first and the clip length second.
    EXPECT_EQ(frontend::playTimeText(GetParam().play, GetParam().length), GetParam().text);
}

// 3725 s is 62 minutes and 5 seconds; the minutes wrap at 60, which leaves "2:05". The last case
// has a position beyond its length and shows that the position is not cut to the length.
INSTANTIATE_TEST_SUITE_P(
    Formats, PlayTimeText,
    ::testing::Values(TimeCase{"Start", 0, 207, "0:00/3:27"},
                      TimeCase{"MinuteAndFive", 65, 207, "1:05/3:27"},
                      TimeCase{"EmptyClip", 0, 0, "0:00/0:00"},
                      TimeCase{"TenSeconds", 10, 59, "0:10/0:59"},
                      TimeCase{"PastAnHourHidesTheHour", 3725, 3725, "2:05/2:05"},
                      TimeCase{"LongMinutes", 59 * 60 + 59, 600, "59:59/10:00"}),
    [](const auto& info) { return info.param.name; });

using MusicPlayer = MusicWorld;

TEST_F(MusicPlayer, FirstFramePlaysTheFirstClipWithTitleAndRunningTime) {
    music();
    frames(1);
    EXPECT_EQ(playing(), "A");
    EXPECT_EQ(player->currentTrackIndex(), 0);
    EXPECT_EQ(display.title->text(), "A");
    EXPECT_EQ(display.time->text(), "0:00/0:03");
    seconds(1.5);
    // Seconds are cut, not rounded: about 1.5 s reads as 0:01.
    EXPECT_EQ(display.time->text(), "0:01/0:03");
    // At the end of A the next clip follows, then wraps to A after C.
    seconds(2.0);
    // About 3.5 s have run and A lasts 3 s, so B is half a second in.
    EXPECT_EQ(playing(), "B");
    EXPECT_EQ(display.title->text(), "B");
    // Skips the four characters of the position and compares only the length part.
    EXPECT_EQ(display.time->text().substr(4), "/0:04");
    // B and C together last 9 s, so the same half second past a clip's start is reached again, now
    // in A.
    seconds(4.0 + 5.0);
    EXPECT_EQ(playing(), "A");
}

TEST_F(MusicPlayer, NextAndPreviousWrapAroundThePlaylist) {
    music();
    frames(1);
    player->PreviousTitle();
    EXPECT_EQ(playing(), "C");  // before the first comes the last
    player->NextTitle();
    EXPECT_EQ(playing(), "A");  // after the last comes the first
    player->NextTitle();
    player->NextTitle();
    EXPECT_EQ(playing(), "C");
    EXPECT_EQ(display.title->text(), "C");
    // The title is right as soon as the clip changes; the time label is checked after one more
    // frame.
    frames(1);
    EXPECT_EQ(display.time->text(), "0:00/0:05");
}

TEST_F(MusicPlayer, WithOneClipEveryWayOnRestartsThatClip) {
    music({toneClip("Solo", 2.0)});
    frames(1);
    seconds(1.0);
    player->NextTitle();
    EXPECT_EQ(playing(), "Solo");
    // The clip name cannot tell a restart from playing on when there is only one clip, so the
    // position has to show it.
    EXPECT_LT(source().time(), 0.01f);
    seconds(1.0);
    player->PreviousTitle();
    EXPECT_LT(source().time(), 0.01f);
    seconds(2.5);  // the end of the clip
    EXPECT_EQ(playing(), "Solo");
    // 2.5 s after a restart of a 2 s clip the position is about 0.5 s, which proves that it
    // started over at its end.
    EXPECT_LT(source().time(), 0.6f);
}

TEST_F(MusicPlayer, PlayWhilePlayingChangesNothingAndStopThenPlayRestartsTheClip) {
    music();
    frames(1);
    player->NextTitle();  // B
    seconds(1.0);
    const float before = source().time();
    player->PlayMusic();
    EXPECT_EQ(playing(), "B");
    EXPECT_FLOAT_EQ(source().time(), before);
    EXPECT_EQ(player->runningSequences(), 1);

    // Stopping has to end the watcher as well. A watcher left running would take the silent source
    // for the end of the clip and start the next one.
    player->StopMusic();
    EXPECT_EQ(playing(), "(silent)");
    EXPECT_EQ(player->runningSequences(), 0);
    seconds(1.0);
    EXPECT_EQ(playing(), "(silent)");  // stopped stays stopped
    player->PlayMusic();
    EXPECT_EQ(playing(), "B");
    EXPECT_LT(source().time(), 0.01f);
    EXPECT_EQ(player->runningSequences(), 1);
}

TEST_F(MusicPlayer, ASourceStoppedFromOutsideCountsAsTheEndOfTheClip) {
    music();
    frames(1);
    seconds(1.0);
    // Stops the source behind the player's back, so unlike with StopMusic the watcher is still
    // running and moves on to B.
    source().stop();
    EXPECT_EQ(playing(), "(silent)");
    frames(1);
    EXPECT_EQ(playing(), "B");
    EXPECT_EQ(player->runningSequences(), 1);
}

TEST_F(MusicPlayer, MuteKeepsTheTimeRunningAndASecondMuteUnmutes) {
    music();
    frames(1);
    player->MuteMusic();
    EXPECT_TRUE(source().mute());
    EXPECT_TRUE(display.muteImage->activeSelf());
    // Stays short of the 3 s of A, so the clip is still the same one when its time is read.
    seconds(2.0);
    EXPECT_EQ(display.time->text(), "0:02/0:03");
    EXPECT_TRUE(source().isPlaying());
    player->MuteMusic();
    EXPECT_FALSE(source().mute());
    EXPECT_FALSE(display.muteImage->activeSelf());
}

TEST_F(MusicPlayer, ExactlyOneWatcherRunsAfterManyPresses) {
    music();
    frames(1);
    // Most presses come with no frame between them, so a watcher that outlived its replacement
    // would show up in the count.
    for (int i = 0; i < 300; ++i) {
        player->NextTitle();
        if (i % 3 == 0) player->PreviousTitle();
        if (i % 7 == 0) player->PlayMusic();
        if (i % 50 == 0) frames(1);
    }
    EXPECT_EQ(player->runningSequences(), 1);
    // And it still moves on at the end of the clip, once.
    const int track = player->currentTrackIndex();
    // 300 steps forward and 100 back are 200 in all, which from track 0 leaves track 2, the 5 s
    // clip C. 5.5 s pass its end but not that of the 3 s clip A after it.
    seconds(5.5);
    EXPECT_NE(player->currentTrackIndex(), track);
    EXPECT_EQ(player->runningSequences(), 1);
}

TEST_F(MusicPlayer, TheWatcherRunsOnFramesThroughAPause) {
    music();
    frames(1);
    // A time scale of 0 is the pause; the frames go on, and 3.5 s of them carry the music past the
    // end of A.
    world->clock().setTimeScale(0.0f);
    seconds(3.5);
    EXPECT_EQ(playing(), "B");
    EXPECT_EQ(display.time->text(), "0:00/0:04");
}

TEST_F(MusicPlayer, AnEmptyPlaylistPlaysNothing) {
    music({});
    frames(2);
    player->NextTitle();
    player->PreviousTitle();
    player->PlayMusic();
    player->StopMusic();
    frames(1);
    EXPECT_FALSE(source().isPlaying());
    // With no clip to watch, neither the first frame nor PlayMusic leaves a watcher behind.
    EXPECT_EQ(player->runningSequences(), 0);
    EXPECT_EQ(display.title->text(), "");
    EXPECT_EQ(display.time->text(), "");
}

TEST_F(MusicPlayer, VolumeIsProgramWideAndAppliedEveryFrame) {
    music();
    frames(1);
    EXPECT_FLOAT_EQ(frontend::MusicVolume::musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(source().volume(), 0.7f);
    // Another source under its own MusicVolume follows the same value.
    platform::GameObject& other = world->createObject("Other");
    auto& otherSource = other.addComponent<platform::AudioSource>();
    other.addComponent<frontend::MusicVolume>();
    // Set on the class, not on an object, so one call reaches both sources in the next frame.
    frontend::MusicVolume::SetVolume(0.25f);
    frames(1);
    EXPECT_FLOAT_EQ(source().volume(), 0.25f);
    EXPECT_FLOAT_EQ(otherSource.volume(), 0.25f);
    // Someone else setting the source is overruled on the next frame.
    source().setVolume(1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(source().volume(), 0.25f);
    // No range check of its own: the source clamps.
    frontend::MusicVolume::SetVolume(1.5f);
    // The stored value is 1.5, yet the source reports 1.0.
    frames(1);
    EXPECT_FLOAT_EQ(source().volume(), 1.0f);
}

TEST_F(MusicPlayer, AProgramStartBringsTheVolumeBackToItsDefault) {
    frontend::MusicVolume::SetVolume(0.1f);
    // The volume lives outside the world, so without this reset the 0.1 would carry over into the
    // music built next.
    frontend::resetStaticState();  // what a new program starts with
    music();
    frames(1);
    EXPECT_FLOAT_EQ(source().volume(), 0.7f);
}

TEST_F(MusicPlayer, VolumeSliderSetsItsSourceFromTheSliderEveryFrame) {
    platform::GameObject& o = world->createObject("Effects");
    auto& effects = o.addComponent<platform::AudioSource>();
    auto& slider = world->createObject("Slider").addComponent<platform::Slider>();
    auto& vs = o.addComponent<frontend::VolumeSlider>();
    // Both references are set before the first frame, in which the component first copies the
    // slider's value to the source.
    vs.volume = slider;
    vs.myMusic = effects;
    slider.setValue(0.4f);
    frames(1);
    EXPECT_FLOAT_EQ(effects.volume(), 0.4f);
    slider.setValue(0.9f);
    frames(1);
    EXPECT_FLOAT_EQ(effects.volume(), 0.9f);
}

TEST_F(MusicPlayer, StopAudioSilencesEverySourceThenGoesAfterOneSecond) {
    music();
    frames(1);
    platform::GameObject& o = world->createObject("Jingle");
    // Nine seconds is far longer than the test runs, so the jingle can only fall silent by being
    // stopped.
    auto& jingle = o.addComponent<platform::AudioSource>(toneClip("J", 9.0));
    jingle.play();
    platform::GameObject& silencerObject = world->createObject("Silence");
    const platform::ObjectRef silencer(silencerObject);
    // Adding the component silences the sources at once: the two checks below run with no frame in
    // between.
    silencerObject.addComponent<frontend::stopAudio>();
    EXPECT_FALSE(jingle.isPlaying());
    EXPECT_FALSE(source().isPlaying());
    // The music counts it as the end of its clip and goes on with the next.
    frames(1);
    EXPECT_EQ(playing(), "B");
    // With the frame above this makes 55 frames, about 0.92 s, so the object still lives; 12 more
    // bring it to about 1.12 s, past its one second.
    seconds(0.9);
    EXPECT_TRUE(silencer);
    seconds(0.2);
    EXPECT_FALSE(silencer);
}

}  // namespace
}  // namespace frontend_test
