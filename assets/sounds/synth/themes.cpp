#include "assets/sounds/synth/themes.h"

namespace sounds::synth {

std::vector<Chord> minorProgression() {
    return {
        {45, {57, 60, 64}},  // A minor
        {41, {57, 60, 65}},  // F major
        {48, {55, 60, 64}},  // C major
        {43, {55, 59, 62}},  // G major
    };
}

std::vector<Chord> majorProgression() {
    return {
        {38, {57, 62, 66}},  // D major
        {47, {59, 62, 66}},  // B minor
        {43, {55, 59, 62}},  // G major
        {45, {57, 61, 64}},  // A major
    };
}

Melody minorTune() {
    return {
        {0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1, 72},   {3, 1, 69},      // over A minor
        {4, 1.5, 72}, {5.5, 0.5, 69}, {6, 0.5, 72}, {6.5, 0.5, 74},  // over F
        {7, 1, 76},                                                  //
        {8, 1.5, 79}, {9.5, 0.5, 76}, {10, 1, 74},  {11, 1, 72},     // over C
        {12, 1, 74},  {13, 1, 76},    {14, 2, 71},                   // over G
    };
}

Melody minorHighTune() {
    return {
        {0, 2, 81}, {2, 1, 79},  {3, 1, 76},  //
        {4, 2, 77}, {6, 1, 76},  {7, 1, 72},  //
        {8, 2, 76}, {10, 1, 74}, {11, 1, 72}, {12, 3, 74}, {15, 1, 71},
    };
}

Melody majorTune() {
    return {
        {0, 1, 78}, {1, 1, 81}, {2, 1, 78},  {3, 1, 76},  // over D
        {4, 2, 74}, {6, 1, 78}, {7, 1, 71},               // over B minor
        {8, 1, 74}, {9, 1, 76}, {10, 1, 79}, {11, 1, 78}, {12, 3, 76}, {15, 1, 73},
    };
}

}  // namespace sounds::synth
