#pragma once
// A song described as sections of layered parts over a four-chord
// progression, and the composer that turns it into a score.

#include <string>
#include <vector>

#include "assets/sounds/synth/score.h"

namespace sounds::synth {

struct Chord {
    float bassRoot;  // MIDI pitch of the bass note
    float tones[3];  // close voicing for pads and arpeggios
};

struct MelodyNote {
    double beat;    // from the start of a four-bar phrase
    double length;  // in beats
    float pitch;
};
using Melody = std::vector<MelodyNote>;

enum class Arp { None, Quarters, Eighths };
enum class Bass { None, Halves, Eighths };
enum class Kick { None, One, OneAndThree, Four };
enum class Snare { None, TwoAndFour, Three, Build };

struct Section {
    int bars = 4;
    int barsPerChord = 1;
    int firstChord = 0;   // index into the progression of the first bar's chord
    float energy = 0.7f;  // scales every part's loudness
    float brightFrom = 0.5f, brightTo = 0.5f;  // timbre over the section
    bool pad = true;
    bool bells = false;
    Arp arp = Arp::None;
    Bass bass = Bass::None;
    Kick kick = Kick::None;
    Snare snare = Snare::None;
    bool hats = false;
    bool openHats = false;
    int lead = -1;  // index into the song's melodies, or none
    bool crash = false;
    bool riser = false;      // a noise swell over the whole section
    bool silentEnd = false;  // everything has died away before the last beat's second half
    int quietBars = 0;       // nothing starts in the first bars of the section
};

struct Song {
    double bpm = 120.0;
    int beatsPerBar = 4;
    std::vector<Chord> progression;
    std::vector<Melody> melodies;
    std::vector<Section> sections;
    float gain = 1.0f;
};

// Seconds per bar and the whole length of a song.
double barSeconds(const Song& song);
int barCount(const Song& song);

Score compose(const Song& song, int sampleRate);

// The same chords a number of semitones higher (or lower).
std::vector<Chord> transposed(std::vector<Chord> chords, float semitones);
Melody transposed(Melody melody, float semitones);

}  // namespace sounds::synth
