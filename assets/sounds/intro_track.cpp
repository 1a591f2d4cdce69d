// The intro's music: 77 bpm in four-beat bars, 193 bars. Its sections follow
// the intro's titles: a quiet build-up while the first titles gather, a rise
// through the twin galaxy (bars 32-57), a short break and the drop at bar 60.
// Bars 60-191 are the part that repeats: bar 191 runs in to the drop the way
// bars 58-59 do and falls silent in its last beat, so a jump from there back
// to the start of bar 60 cannot be heard as a seam.

#include <memory>

#include "assets/sounds/game_sounds.h"
#include "assets/sounds/synth/song.h"
#include "assets/sounds/synth/themes.h"

namespace sounds {

namespace {

using synth::Arp;
using synth::Bass;
using synth::Kick;
using synth::Section;
using synth::Snare;

Section drop(int bars, int lead, bool openHats) {
    Section s;
    s.bars = bars;
    s.energy = 0.85f;
    s.brightFrom = 0.7f;
    s.brightTo = 0.85f;
    s.arp = Arp::Eighths;
    s.bass = Bass::Eighths;
    s.kick = Kick::Four;
    s.snare = Snare::TwoAndFour;
    s.hats = true;
    s.openHats = openHats;
    s.lead = lead;
    s.crash = true;
    return s;
}

Section breakdown(int bars) {
    Section s;
    s.bars = bars;
    s.energy = 0.6f;
    s.brightFrom = 0.35f;
    s.brightTo = 0.7f;
    s.bells = true;
    s.arp = Arp::Eighths;
    s.bass = Bass::Halves;
    return s;
}

// Two bars of snare build under a swell.
Section build() {
    Section s;
    s.bars = 2;
    s.firstChord = 2;
    s.energy = 0.8f;
    s.brightFrom = 0.8f;
    s.brightTo = 0.95f;
    s.arp = Arp::Eighths;
    s.bass = Bass::Eighths;
    s.kick = Kick::Four;
    s.snare = Snare::Build;
    s.hats = true;
    s.riser = true;
    return s;
}

// The two bars before the drop: no beat, a swell and a roll, then silence.
Section runIn() {
    Section s;
    s.bars = 2;
    s.firstChord = 1;
    s.energy = 0.75f;
    s.brightFrom = 0.6f;
    s.brightTo = 0.9f;
    s.snare = Snare::Build;
    s.riser = true;
    s.silentEnd = true;
    return s;
}

synth::Song introSong() {
    synth::Song song;
    song.bpm = kIntroBpm;
    song.beatsPerBar = kIntroBeatsPerBar;
    song.progression = synth::minorProgression();
    song.melodies = {synth::minorTune(), synth::minorHighTune()};
    song.gain = 0.9f;

    Section dawn;  // bars 1-3
    dawn.bars = 3;
    dawn.barsPerChord = 4;
    dawn.energy = 0.4f;
    dawn.brightFrom = dawn.brightTo = 0.1f;
    dawn.bells = true;
    dawn.kick = Kick::One;

    Section gathering;  // bars 4-15: the first title gathers
    gathering.bars = 12;
    gathering.barsPerChord = 2;
    gathering.energy = 0.45f;
    gathering.brightFrom = 0.15f;
    gathering.brightTo = 0.35f;
    gathering.bells = true;
    gathering.arp = Arp::Quarters;
    gathering.kick = Kick::One;

    Section secondTitle;  // bars 16-31
    secondTitle.bars = 16;
    secondTitle.barsPerChord = 2;
    secondTitle.energy = 0.55f;
    secondTitle.brightFrom = 0.3f;
    secondTitle.brightTo = 0.5f;
    secondTitle.arp = Arp::Eighths;
    secondTitle.bass = Bass::Halves;
    secondTitle.kick = Kick::OneAndThree;
    secondTitle.hats = true;
    secondTitle.crash = true;

    Section galaxy;  // bars 32-39: the rise begins
    galaxy.bars = 8;
    galaxy.energy = 0.65f;
    galaxy.brightFrom = 0.45f;
    galaxy.brightTo = 0.6f;
    galaxy.arp = Arp::Eighths;
    galaxy.bass = Bass::Eighths;
    galaxy.kick = Kick::Four;
    galaxy.hats = true;
    galaxy.crash = true;

    Section galaxyHigh = galaxy;  // bars 40-55
    galaxyHigh.bars = 16;
    galaxyHigh.energy = 0.75f;
    galaxyHigh.brightFrom = 0.6f;
    galaxyHigh.brightTo = 0.85f;
    galaxyHigh.snare = Snare::TwoAndFour;
    galaxyHigh.lead = 1;
    galaxyHigh.crash = false;

    Section halfTime = drop(16, 0, false);  // a lighter pass through the loop
    halfTime.energy = 0.7f;
    halfTime.kick = Kick::OneAndThree;
    halfTime.snare = Snare::Three;
    halfTime.bells = true;

    Section ending;  // bars 192-193, only heard when nothing loops back: a soft fade
    ending.bars = 2;
    ending.quietBars = 1;  // the bar after the loop point stays empty
    ending.energy = 0.4f;
    ending.brightFrom = ending.brightTo = 0.2f;
    ending.silentEnd = true;

    song.sections = {
        dawn,
        gathering,
        secondTitle,
        galaxy,
        galaxyHigh,
        build(),
        runIn(),             // bars 1-59
        drop(16, 0, false),  // 60-75
        drop(16, 1, true),   // 76-91
        breakdown(8),        // 92-99
        drop(16, 0, true),   // 100-115
        drop(16, 1, true),   // 116-131
        halfTime,            // 132-147
        drop(16, 0, false),  // 148-163
        drop(16, 1, true),   // 164-179
        breakdown(8),
        build(),
        runIn(),  // 180-191
        ending,   // 192-193
    };
    return song;
}

}  // namespace

platform::AudioClip introTrack() {
    const synth::Song song = introSong();
    auto score = std::make_shared<const synth::Score>(synth::compose(song, 48000));
    const double length = synth::barCount(song) * synth::barSeconds(song);
    return platform::AudioClip::procedural(
        "intro", length, score->sampleRate(),
        [score](std::int64_t first, std::span<float> out) { score->render(first, out); });
}

}  // namespace sounds
