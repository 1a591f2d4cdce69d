#pragma once
// The game's sound effects and music, synthesized by code.
//
// Every call builds a new clip; copies of a clip share its sound, so keep one
// and copy it rather than calling again for every object. Effects are short
// and held in memory; music tracks are generated while they play.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sounds {

// A bright glassy ping, 0.4 s (shorter than a brick's removal delay). Name "ping".
platform::AudioClip brickBreak();
// A soft, round knock of the ball on the paddle. Name "paddle".
platform::AudioClip paddleHit();
// A punchy double shot of the paddle's gun. Name "volley".
platform::AudioClip gunVolley();
// A short clean tick of a menu button. Name "click".
platform::AudioClip menuClick();

// Feedback in play, each shorter than two seconds:
// a dull tap of a hit that leaves a brick standing ("knock"), a light tick of
// a ball on the frame ("wall"), a rising arpeggio of a good catch ("buff"), a
// sour fall of a bad one ("debuff"), a sliding drop of a lost ball ("lost"),
// two falling notes of a lost life ("life"), a rising run of a cleared level
// ("cleared"), a descending line of a lost game ("gameover") and a fanfare of
// the last level cleared ("victory").
platform::AudioClip brickKnock();
platform::AudioClip wallBounce();
platform::AudioClip buffCaught();
platform::AudioClip debuffCaught();
platform::AudioClip ballLost();
platform::AudioClip lifeLost();
platform::AudioClip levelCleared();
platform::AudioClip gameOver();
platform::AudioClip victory();

// The music player's playlist: three tracks of one to three minutes, named by
// their titles, in play order: "Neon Rally", "Glass Garden", "Orbit Lights".
std::vector<platform::AudioClip> musicPlaylist();

// The intro: 77 beats per minute in four-beat bars, 193 bars (601.6 s).
// A quiet build-up (bars 1-31), a rise through bars 32-57, a break in
// bars 58-59 and a drop at bar 60; the last beat of bar 191 falls silent so a
// jump back to the start of bar 60 there is seamless. Name "intro".
platform::AudioClip introTrack();
inline constexpr double kIntroBpm = 77.0;
inline constexpr int kIntroBeatsPerBar = 4;

// Any of the above by its name (effects, "intro", or a playlist title);
// an empty clip for an unknown name.
platform::AudioClip byName(std::string_view name);
// Every name byName() knows, for help texts.
std::vector<std::string> names();

}  // namespace sounds
