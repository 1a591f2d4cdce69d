// The music player's three tracks.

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

// Composes the song once, here; the clip then renders stretches of it on demand. Score cannot be
// copied, so the callback holds it through a shared pointer, which keeps it alive as long as a
// copy of the callback exists.
platform::AudioClip clipOf(std::string title, const synth::Song& song) {
    auto score = std::make_shared<const synth::Score>(synth::compose(song, 48000));
    // The length comes from the bars and not from the score's endTime(), so a release running past
    // the last bar does not lengthen the clip.
    const double length = synth::barCount(song) * synth::barSeconds(song);
    return platform::AudioClip::procedural(
        std::move(title), length, score->sampleRate(),
        [score](std::int64_t first, std::span<float> out) { score->render(first, out); });
}

Section part(int bars, float energy, Arp arp, Bass bass, Kick kick, Snare snare, bool hats,
             int lead) {
    Section s;
    s.bars = bars;
    s.energy = energy;
    // Brightness follows energy: 0.8 gives 0.4 + 0.24 = 0.64 at the start and 0.74 at the end.
    s.brightFrom = 0.4f + 0.3f * energy;
    s.brightTo = s.brightFrom + 0.1f;
    s.arp = arp;
    s.bass = bass;
    s.kick = kick;
    s.snare = snare;
    s.hats = hats;
    s.lead = lead;
    return s;
}

Section fadeOut(int bars) {
    Section s;
    s.bars = bars;
    // One chord is set to span the whole section, whatever its length.
    s.barsPerChord = bars;
    s.energy = 0.45f;
    s.brightFrom = s.brightTo = 0.25f;
    s.bells = true;
    s.silentEnd = true;
    return s;
}

// Upbeat, in E minor: 62 bars at 118 bpm, about two minutes.
synth::Song neonRally() {
    synth::Song song;
    song.bpm = 118;
    // Five semitones down takes the theme from A minor to E minor. Chords and tunes must move
    // together, give or take whole octaves, to stay in one key.
    song.progression = synth::transposed(synth::minorProgression(), -5);
    song.melodies = {synth::transposed(synth::minorTune(), -5),
                     synth::transposed(synth::minorHighTune(), -5)};
    song.gain = 0.85f;
    Section intro = part(4, 0.5f, Arp::Eighths, Bass::None, Kick::One, Snare::None, false, -1);
    Section a = part(16, 0.8f, Arp::Eighths, Bass::Eighths, Kick::Four, Snare::TwoAndFour, true, 0);
    a.crash = true;
    // Copies the crash along with the rest, so later edits to a above this line reach b as well.
    Section b = a;
    b.lead = 1;
    b.openHats = true;
    Section quiet = part(8, 0.55f, Arp::Eighths, Bass::Halves, Kick::None, Snare::None, false, -1);
    quiet.bells = true;
    Section rise = part(4, 0.7f, Arp::Eighths, Bass::Eighths, Kick::Four, Snare::Build, true, -1);
    rise.riser = true;
    // Built from a and not b, so it returns to lead 0 without open hats. The sections add up to 4
    // + 16 + 16 + 8 + 4 + 12 + 2 = 62 bars.
    Section last = a;
    last.bars = 12;
    song.sections = {intro, a, b, quiet, rise, last, fadeOut(2)};
    return song;
}

// Calm, in D major: 48 bars at 88 bpm, a little over two minutes.
synth::Song glassGarden() {
    synth::Song song;
    song.bpm = 88;
    song.progression = synth::majorProgression();
    song.melodies = {synth::majorTune()};
    song.gain = 0.9f;
    Section open = part(8, 0.45f, Arp::Quarters, Bass::None, Kick::None, Snare::None, false, -1);
    open.bells = true;
    open.barsPerChord = 2;
    Section tune =
        part(16, 0.6f, Arp::Quarters, Bass::Halves, Kick::OneAndThree, Snare::None, true, 0);
    // Keeps the lead of the section before and makes it fuller with an eighth-note arpeggio, a
    // snare and bells.
    Section bloom =
        part(16, 0.7f, Arp::Eighths, Bass::Halves, Kick::OneAndThree, Snare::Three, true, 0);
    bloom.bells = true;
    Section settle = part(6, 0.5f, Arp::Quarters, Bass::Halves, Kick::None, Snare::None, false, -1);
    settle.bells = true;
    song.sections = {open, tune, bloom, settle, fadeOut(2)};
    return song;
}

// Driving, in C minor: 64 bars at 104 bpm, about two and a half minutes.
synth::Song orbitLights() {
    synth::Song song;
    song.bpm = 104;
    song.progression = synth::transposed(synth::minorProgression(), 3);
    // The tunes go 9 semitones down where the chords go 3 up: the same key, an octave lower.
    song.melodies = {synth::transposed(synth::minorTune(), 3 - 12),
                     synth::transposed(synth::minorHighTune(), 3 - 12)};
    song.gain = 0.85f;
    Section intro = part(8, 0.55f, Arp::Eighths, Bass::Eighths, Kick::None, Snare::None, false, -1);
    Section groove =
        part(16, 0.75f, Arp::Eighths, Bass::Eighths, Kick::Four, Snare::Three, true, -1);
    groove.crash = true;
    Section tune =
        part(16, 0.8f, Arp::Eighths, Bass::Eighths, Kick::Four, Snare::TwoAndFour, true, 1);
    tune.openHats = true;
    Section drift =
        part(8, 0.6f, Arp::Eighths, Bass::Halves, Kick::OneAndThree, Snare::None, false, -1);
    drift.bells = true;
    Section finale =
        part(12, 0.85f, Arp::Eighths, Bass::Eighths, Kick::Four, Snare::TwoAndFour, true, 0);
    finale.crash = true;
    song.sections = {intro, groove, tune, drift, finale, fadeOut(4)};
    return song;
}

}  // namespace

std::vector<platform::AudioClip> musicPlaylist() {
    // The braced list copies the clips into the vector, which is cheap because copies share their
    // sound.
    return {clipOf("Neon Rally", neonRally()), clipOf("Glass Garden", glassGarden()),
            clipOf("Orbit Lights", orbitLights())};
}

}  // namespace sounds
