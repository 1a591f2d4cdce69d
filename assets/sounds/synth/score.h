#pragma once
// A score: timed notes for a small set of synthesized instruments, rendered
// on demand for any range of frames. Every note is computed from its own
// start (no running filter or delay state), so any stretch of a long track
// can be rendered alone and always comes out the same.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace sounds::synth {

enum class Instrument {
    Pad,    // slow, warm, slightly detuned pair
    Bass,   // round low notes
    Pluck,  // short bright notes that darken as they fade
    Lead,   // singing melody with vibrato
    Bell,   // glassy, long ringing
    Kick,   // drums: pitch and length are fixed by the instrument
    Snare,
    Hat,
    OpenHat,
    Crash,
    Riser,  // noise swelling over the note's length
};

struct Note {
    double start = 0.0;   // seconds
    double length = 0.0;  // seconds held; the release follows
    Instrument instrument = Instrument::Pad;
    float pitch = 69.0f;  // MIDI note number (fractions detune)
    float velocity = 1.0f;
    float pan = 0.0f;         // -1 left .. 1 right
    float brightness = 0.5f;  // 0 dark .. 1 bright timbre
};

class Score {
  public:
    explicit Score(int sampleRate);
    ~Score();
    Score(Score&&) noexcept;
    Score& operator=(Score&&) noexcept;

    void add(const Note& note);
    // How long a note sounds: held length plus release, or a drum's own length.
    static double soundingLength(const Note& note);

    // Overall gain before the soft limiter.
    void setGain(float gain) { gain_ = gain; }
    int sampleRate() const { return sampleRate_; }
    // Seconds until the last note has died away.
    double endTime() const;

    // Prepares the note index; call once after the last add().
    void finish();
    // Writes stereo frames from `firstFrame` on (overwriting `stereoOut`).
    void render(std::int64_t firstFrame, std::span<float> stereoOut) const;

  private:
    struct Tables;
    struct Placed {
        Note note;
        std::int64_t firstFrame;
        std::int64_t endFrame;
    };
    void renderNote(const Placed& p, std::int64_t from, std::int64_t to, float* out) const;
    void renderTone(const Placed& p, std::int64_t from, std::int64_t to, float* out) const;
    void renderDrum(const Placed& p, std::int64_t from, std::int64_t to, float* out) const;

    int sampleRate_;
    float gain_ = 1.0f;
    std::vector<Placed> notes_;
    // Indices of the notes sounding in each stretch of kBucketFrames frames.
    std::vector<std::vector<std::uint32_t>> buckets_;
    std::unique_ptr<Tables> tables_;
};

// Equal-tempered frequency of a MIDI note number.
float midiToHz(float pitch);

}  // namespace sounds::synth
