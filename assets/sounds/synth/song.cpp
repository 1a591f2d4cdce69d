/*
 * Turns a song description into a score of timed notes. compose walks the sections in order with a
 * running bar count and gives each a SectionWriter that places its notes from that bar on. The
 * writer lays down pads, bells, arpeggio, bass and drums bar by bar, then adds lead, crash and
 * riser. Every note passes through emit, which scales its loudness and enforces the section's
 * quiet opening and silent end. The score is finished only after the last section is written.
 */
#include "assets/sounds/synth/song.h"

#include <algorithm>
#include <cmath>

namespace sounds::synth {

namespace {

// Writes the notes of one section, keeping its silent end silent.
class SectionWriter {
  public:
    SectionWriter(Score& score, const Song& song, const Section& section, int firstBar)
        : score_(score), song_(song), section_(section), firstBar_(firstBar) {
        // Must come before the first call of at, which multiplies by beat_.
        beat_ = 60.0 / song.bpm;
        const double end = at(section.bars, 0.0);
        // Half a beat before the section's end: four bars of 4/4 from time 0 at 120 bpm end at 8
        // s, so the cutoff is 7.75 s. Without a silent end, 1e12 seconds is a limit no real song
        // reaches.
        cutoff_ = section.silentEnd ? end - 0.5 * beat_ : 1e12;
        quietUntil_ = at(section.quietBars, 0.0);
    }

    // Seconds of `beat` beats into bar `bar` (0-based within the section).
    double at(int bar, double beat) const {
        // With firstBar_ 4, bar 1, beat 2, four beats to the bar and 120 bpm this gives (5 * 4 +
        // 2) * 0.5 = 11 s. The beat may run past the bar; writeLead counts all its beats from bar
        // 0.
        return ((firstBar_ + bar) * song_.beatsPerBar + beat) * beat_;
    }
    double beats(double n) const { return n * beat_; }
    float brightness(int bar) const {
        // Reaches brightTo exactly in the last bar; a one-bar section stays at brightFrom, which
        // also avoids dividing by zero.
        const float t = section_.bars > 1 ? static_cast<float>(bar) / (section_.bars - 1) : 0.0f;
        return section_.brightFrom + t * (section_.brightTo - section_.brightFrom);
    }
    const Chord& chord(int bar) const {
        const auto n = static_cast<int>(song_.progression.size());
        // Wraps around the progression, which must not be empty: with four chords, firstChord 2
        // and two bars per chord, bar 5 takes (2 + 2) % 4 = chord 0.
        return song_.progression[(section_.firstChord + bar / section_.barsPerChord) % n];
    }

    // Takes the note by value, so the energy scaling never reaches the caller's copy and echoes
    // are not scaled twice.
    void emit(Note note) {
        note.velocity *= section_.energy;
        if (note.start >= cutoff_ || note.start < quietUntil_) return;
        // The release counts too: with the cutoff at 7.75 s, a note from 7.0 s held 0.5 s with 0.5
        // s of release would end at 8.0 s, so its held length drops to 0.25 s. Drums come from
        // drum() with length 0, so their shortened length is negative and they are dropped.
        const double sounding = Score::soundingLength(note);
        if (note.start + sounding > cutoff_) {
            // Held notes are shortened; drums and swells that cannot be are left out.
            const double shorter = note.length - (note.start + sounding - cutoff_);
            if (note.instrument == Instrument::Riser) {
                note.length = std::max(0.0, cutoff_ - note.start - 0.05);
            } else if (shorter > 0.02 && sounding > note.length) {
                note.length = shorter;
            } else {
                return;
            }
            // Checks the new length again, so a note that still overruns the cutoff is dropped.
            if (note.start + Score::soundingLength(note) > cutoff_) return;
        }
        score_.add(note);
    }
    void emitWithEchoes(Note note, double delayBeats, float feedback, int count) {
        emit(note);
        // Saved because the loop overwrites note.pan. Delay and feedback build up from echo to
        // echo: a bell at velocity 0.6, pan 0.3 and feedback 0.4 repeats at 0.24 on the left
        // (-0.51), then at 0.096 on the right (0.69).
        const float pan = note.pan;
        for (int i = 1; i <= count; ++i) {
            note.start += beats(delayBeats);
            note.velocity *= feedback;
            note.brightness *= 0.8f;
            note.pan = std::clamp((i % 2 ? -0.6f : 0.6f) + 0.3f * pan, -1.0f, 1.0f);
            emit(note);
        }
    }
    void drum(Instrument kind, int bar, double beat, float velocity, float pan = 0.0f) {
        Note n;
        n.instrument = kind;
        n.start = at(bar, beat);
        n.velocity = velocity;
        n.pan = pan;
        emit(n);
    }
    // The start is in seconds but the length is in beats.
    void tone(Instrument kind, double start, double lengthBeats, float pitch, float velocity,
              float pan, float brightness) {
        Note n;
        n.instrument = kind;
        n.start = start;
        n.length = beats(lengthBeats);
        n.pitch = pitch;
        n.velocity = velocity;
        n.pan = pan;
        n.brightness = brightness;
        emit(n);
    }

    void write() {
        const int beatsPerBar = song_.beatsPerBar;
        for (int bar = 0; bar < section_.bars; ++bar) {
            const Chord& c = chord(bar);
            const float bright = brightness(bar);
            // One chord is held across all its bars, or as many as the section has left: with two
            // bars per chord in a five-bar section, the last chord lasts one bar. Stopping half a
            // beat early leaves room for the release.
            if (section_.pad && bar % section_.barsPerChord == 0) {
                const double held =
                    beatsPerBar * std::min(section_.barsPerChord, section_.bars - bar);
                for (int i = 0; i < 3; ++i)
                    tone(Instrument::Pad, at(bar, 0), held - 0.5, c.tones[i], 0.8f,
                         -0.4f + 0.4f * i, bright * 0.6f);
            }
            if (section_.bells && bar % 2 == 0) {
                Note n;
                n.instrument = Instrument::Bell;
                n.start = at(bar, 0);
                n.length = beats(1);
                n.pitch = c.tones[2] + 12.0f;
                n.velocity = 0.6f;
                n.pan = 0.3f;
                emitWithEchoes(n, 1.5, 0.4f, 2);
            }
            writeArp(bar, c, bright);
            writeBass(bar, c, bright);
            writeDrums(bar);
        }
        if (section_.lead >= 0) writeLead();
        if (section_.crash) drum(Instrument::Crash, 0, 0, 0.8f, -0.2f);
        if (section_.riser) {
            Note n;
            n.instrument = Instrument::Riser;
            n.start = at(0, 0);
            // Stops just short of the next section; with a silent end, emit pulls it in further.
            n.length = at(section_.bars, 0) - n.start - 0.05;
            n.velocity = 1.0f;
            emit(n);
        }
    }

  private:
    void writeArp(int bar, const Chord& c, float bright) {
        if (section_.arp == Arp::None) return;
        const float pitches[4] = {c.tones[0] + 12, c.tones[1] + 12, c.tones[2] + 12,
                                  c.tones[0] + 24};
        // Climbs the chord to the root an octave up and comes back. The step count restarts in
        // each bar, so quarters in 4/4 play only the rising half.
        static constexpr int kPattern[8] = {0, 1, 2, 3, 2, 1, 0, 2};
        const double step = section_.arp == Arp::Eighths ? 0.5 : 1.0;
        const int count = static_cast<int>(song_.beatsPerBar / step);
        for (int i = 0; i < count; ++i) {
            Note n;
            n.instrument = Instrument::Pluck;
            n.start = at(bar, i * step);
            n.length = beats(step * 0.6);
            n.pitch = pitches[kPattern[i % 8]];
            n.velocity = i % 2 == 0 ? 0.75f : 0.55f;
            n.pan = (i % 2 ? 0.35f : -0.35f);
            n.brightness = bright;
            emitWithEchoes(n, 1.5, 0.3f, 1);
        }
    }

    void writeBass(int bar, const Chord& c, float bright) {
        if (section_.bass == Bass::None) return;
        const bool eighths = section_.bass == Bass::Eighths;
        const double step = eighths ? 0.5 : 2.0;
        const int count = static_cast<int>(song_.beatsPerBar / step);
        for (int i = 0; i < count; ++i) {
            const bool lift = eighths && i == count - 1;  // an octave up before the next bar
            tone(Instrument::Bass, at(bar, i * step), step * (eighths ? 0.7 : 0.9),
                 c.bassRoot + (lift ? 12.0f : 0.0f), i % 2 == 0 ? 0.9f : 0.65f, 0.0f,
                 0.3f + 0.4f * bright);
        }
    }

    void writeDrums(int bar) {
        const int beatsPerBar = song_.beatsPerBar;
        for (int beat = 0; beat < beatsPerBar; ++beat) {
            const bool kick = section_.kick == Kick::Four ||
                              (section_.kick == Kick::OneAndThree && beat % 2 == 0) ||
                              (section_.kick == Kick::One && beat == 0);
            if (kick) drum(Instrument::Kick, bar, beat, beat == 0 ? 1.0f : 0.85f);
            // Beats count from 0 here, so the odd ones are the second and fourth of the bar.
            const bool backbeat = (section_.snare == Snare::TwoAndFour && beat % 2 == 1) ||
                                  (section_.snare == Snare::Three && beat == 2);
            if (backbeat) drum(Instrument::Snare, bar, beat, 0.8f, 0.1f);
            if (section_.hats) drum(Instrument::Hat, bar, beat + 0.5, 0.7f, 0.4f);
            if (section_.openHats && beat % 2 == 1)
                drum(Instrument::OpenHat, bar, beat + 0.5, 0.45f, -0.3f);
        }
        if (section_.snare == Snare::Build) {
            // Quarters, then eighths in the last bar, growing louder.
            const int perBeat = bar == section_.bars - 1 ? 2 : 1;
            for (int i = 0; i < beatsPerBar * perBeat; ++i) {
                const double beat = static_cast<double>(i) / perBeat;
                // Runs from 0 towards 1 over the section. In the last of four 4/4 bars the final
                // eighth has growth 15.5 / 16, so velocity climbs from 0.3 to about 0.88.
                const float growth =
                    static_cast<float>((bar * beatsPerBar + beat) / (section_.bars * beatsPerBar));
                drum(Instrument::Snare, bar, beat, 0.3f + 0.6f * growth, 0.1f);
            }
        }
    }

    void writeLead() {
        const Melody& melody = song_.melodies[static_cast<std::size_t>(section_.lead)];
        const int phraseBeats = 4 * song_.beatsPerBar;
        // The melody restarts every four bars. A six-bar section begins a second phrase and skips
        // its notes from beat 24 on; skipping rather than stopping means the melody need not be
        // sorted by beat.
        for (int phrase = 0; phrase * 4 < section_.bars; ++phrase) {
            for (const MelodyNote& m : melody) {
                const double beat = phrase * phraseBeats + m.beat;
                if (beat >= section_.bars * song_.beatsPerBar) continue;
                Note n;
                n.instrument = Instrument::Lead;
                n.start = at(0, beat);
                n.length = beats(m.length * 0.9);
                n.pitch = m.pitch;
                n.velocity = 0.85f;
                n.pan = 0.1f;
                n.brightness = brightness(static_cast<int>(beat / song_.beatsPerBar));
                emitWithEchoes(n, 1.5, 0.35f, 2);
            }
        }
    }

    Score& score_;
    const Song& song_;
    const Section& section_;
    int firstBar_;
    double beat_;
    double cutoff_;
    double quietUntil_;
};

}  // namespace

double barSeconds(const Song& song) {
    return song.beatsPerBar * 60.0 / song.bpm;
}

int barCount(const Song& song) {
    int bars = 0;
    for (const Section& s : song.sections) bars += s.bars;
    return bars;
}

Score compose(const Song& song, int sampleRate) {
    Score score(sampleRate);
    score.setGain(song.gain);
    int bar = 0;
    for (const Section& section : song.sections) {
        SectionWriter(score, song, section, bar).write();
        // Advances by the full bar count even if the section left bars silent, so later sections
        // keep their place.
        bar += section.bars;
    }
    score.finish();
    return score;
}

// Works on its own copy, so the caller's chords stay as they were; bass and voicing move together
// to keep the harmony.
std::vector<Chord> transposed(std::vector<Chord> chords, float semitones) {
    for (Chord& c : chords) {
        c.bassRoot += semitones;
        for (float& t : c.tones) t += semitones;
    }
    return chords;
}

Melody transposed(Melody melody, float semitones) {
    for (MelodyNote& m : melody) m.pitch += semitones;
    return melody;
}

}  // namespace sounds::synth
