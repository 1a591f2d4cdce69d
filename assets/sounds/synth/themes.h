#pragma once
// Chords and melodies shared by the game's music: a minor theme (A minor:
// Am F C G) and a major one (D major: D Bm G A).

#include "assets/sounds/synth/song.h"

namespace sounds::synth {

std::vector<Chord> minorProgression();
std::vector<Chord> majorProgression();
// Four-bar phrases over the minor progression: a flowing tune and a high, slow one.
Melody minorTune();
Melody minorHighTune();
// A four-bar phrase over the major progression.
Melody majorTune();

}  // namespace sounds::synth
