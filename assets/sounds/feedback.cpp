// The game's feedback sounds: small knocks for bounces and hits, and short
// jingles for catches, losses and the ends of levels and games.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "assets/sounds/game_sounds.h"
#include "assets/sounds/synth/effect.h"

namespace sounds {

namespace {

using detail::effect;
using detail::kTwoPi;
using detail::Noise;

struct Note {
    double start;   // seconds
    double pitch;   // Hz
    double decay;   // seconds to fall to 1/e
    double volume;  // peak
};

// A soft mallet-like tone (fundamental, a touch of octave and twelfth) that
// fades on its own; silence before it starts.
double malletTone(double t, const Note& n) {
    const double u = t - n.start;
    if (u < 0.0) return 0.0;
    const double attack = std::min(1.0, u / 0.004);
    const double p = kTwoPi * n.pitch * u;
    const double body = std::sin(p) + 0.3 * std::sin(2.0 * p) * std::exp(-u / (0.4 * n.decay)) +
                        0.12 * std::sin(3.0 * p) * std::exp(-u / (0.25 * n.decay));
    return n.volume * attack * body * std::exp(-u / n.decay);
}

// A clip of notes, each sounding on its own from its start.
platform::AudioClip jingle(std::string name, double length, std::vector<Note> notes) {
    return effect(std::move(name), length, 0.002, 0.08, 0.0f, [notes](double t) {
        double v = 0.0;
        for (const Note& n : notes) v += malletTone(t, n);
        return v;
    });
}

}  // namespace

platform::AudioClip brickKnock() {
    // A dull, short tap with a click of noise: softer and lower than the break.
    Noise noise;
    double smoothed = 0.0;
    return effect("knock", 0.09, 0.0008, 0.03, 0.0f, [noise, smoothed](double t) mutable {
        const double n = noise.next();
        smoothed += 0.25 * (n - smoothed);
        const double tone = std::sin(kTwoPi * 660.0 * t) * std::exp(-t / 0.018);
        return 0.38 * tone + 0.35 * smoothed * std::exp(-t / 0.006);
    });
}

platform::AudioClip wallBounce() {
    // A light tick against the frame, quieter than every other hit.
    return effect("wall", 0.07, 0.0006, 0.025, 0.0f, [](double t) {
        return 0.3 * std::sin(kTwoPi * 1560.0 * t) * std::exp(-t / 0.007) +
               0.22 * std::sin(kTwoPi * 520.0 * t) * std::exp(-t / 0.016);
    });
}

platform::AudioClip buffCaught() {
    // A quick rising major arpeggio: something good.
    return jingle("buff", 0.42,
                  {{0.0, 659.3, 0.08, 0.3},
                   {0.06, 830.6, 0.08, 0.3},
                   {0.12, 987.8, 0.1, 0.3},
                   {0.18, 1318.5, 0.12, 0.32}});
}

platform::AudioClip debuffCaught() {
    // A falling, slightly sour pair with a wobble: something bad.
    return effect("debuff", 0.45, 0.002, 0.1, 0.0f, [](double t) {
        const double f = 440.0 * std::pow(0.5, t / 0.4) * (1.0 + 0.02 * std::sin(kTwoPi * 14 * t));
        const double p = kTwoPi * f * t;
        return 0.33 * (std::sin(p) + 0.35 * std::sin(1.5 * p)) * std::exp(-t / 0.2);
    });
}

platform::AudioClip ballLost() {
    // A sliding fall, the ball dropping out of the field.
    double phase = 0.0;
    return effect("lost", 0.5, 0.003, 0.12, 0.0f, [phase](double t) mutable {
        const double f = 880.0 * std::pow(0.25, t / 0.5);
        phase += f / detail::kRate;
        return 0.32 * std::sin(kTwoPi * phase) * std::exp(-t / 0.25);
    });
}

platform::AudioClip lifeLost() {
    // Two low falling notes: a life gone.
    return jingle("life", 0.85, {{0.0, 392.0, 0.18, 0.38}, {0.2, 293.7, 0.3, 0.4}});
}

platform::AudioClip levelCleared() {
    // A bright rising run to the octave: the next level comes.
    return jingle("cleared", 1.0,
                  {{0.0, 523.3, 0.12, 0.26},
                   {0.08, 659.3, 0.12, 0.26},
                   {0.16, 784.0, 0.12, 0.26},
                   {0.24, 1046.5, 0.35, 0.3}});
}

platform::AudioClip gameOver() {
    // A slow descending minor line, ending low.
    return jingle("gameover", 1.6,
                  {{0.0, 440.0, 0.22, 0.34},
                   {0.28, 349.2, 0.22, 0.34},
                   {0.56, 293.7, 0.25, 0.34},
                   {0.84, 220.0, 0.5, 0.4}});
}

platform::AudioClip victory() {
    // A fanfare: a rising major figure and a held chord.
    return jingle("victory", 1.8,
                  {{0.0, 523.3, 0.1, 0.24},
                   {0.12, 659.3, 0.1, 0.24},
                   {0.24, 784.0, 0.1, 0.24},
                   {0.4, 1046.5, 0.6, 0.22},
                   {0.4, 784.0, 0.6, 0.18},
                   {0.4, 659.3, 0.6, 0.18}});
}

}  // namespace sounds
