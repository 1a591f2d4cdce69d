/*
 * Mixes timed notes into interleaved stereo for whatever stretch of frames is asked for. add()
 * places notes on a timeline of frames, finish() sorts and indexes them by time, and render() adds
 * up those that overlap its stretch and softly limits the sum. Call finish() after the last add():
 * notes added later are not heard until it runs again. Rendering keeps no state between calls;
 * phases, envelopes and noise are worked out from the frame number, so stretches can be rendered
 * in any order.
 */
#include "assets/sounds/synth/score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "assets/sounds/synth/wavetable.h"

namespace sounds::synth {

namespace {

constexpr std::int64_t kBucketFrames = 1 << 15;
// Envelopes and timbre are computed at the ends of segments this long and
// interpolated between: smooth to the ear, and cheap.
constexpr std::int64_t kSegmentFrames = 32;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// These values index Tables::waves, so their order must match the order in which Tables builds the
// waves, and kWaveCount stays last.
enum Wave {
    kWarmSaw,
    kBrightSaw,
    kRoundBass,
    kBuzzBass,
    kDullPluck,
    kSharpPluck,
    kSoftLead,
    kReedLead,
    kGlass,
    kSine,
    kWaveCount
};

struct Preset {
    Wave dark;
    Wave bright;
    float attack, decay, sustain, release;  // seconds; sustain is a level
    float brightGlide;                      // timbre fades toward dark over this time (0: stays)
    float vibrato, vibratoRate;             // depth in semitones, rate in Hz
    float gain;
};

// Per instrument; drums have their own code below.
Preset presetOf(Instrument i) {
    // The values fill Preset by position, so reordering its fields would change the instruments. A
    // sustain of 0 lets plucks and bells die away even while held.
    switch (i) {
        case Instrument::Pad:
            return {kWarmSaw, kBrightSaw, 0.9f, 1.2f, 0.8f, 1.8f, 0, 0, 0, 0.10f};
        case Instrument::Bass:
            return {kRoundBass, kBuzzBass, 0.006f, 0.3f, 0.65f, 0.09f, 0, 0, 0, 0.34f};
        case Instrument::Pluck:
            return {kDullPluck, kSharpPluck, 0.003f, 0.32f, 0.0f, 0.12f, 0.35f, 0, 0, 0.17f};
        case Instrument::Lead:
            return {kSoftLead, kReedLead, 0.03f, 0.4f, 0.72f, 0.3f, 0, 0.12f, 5.1f, 0.13f};
        case Instrument::Bell:
            return {kGlass, kGlass, 0.002f, 0.9f, 0.0f, 0.4f, 0, 0, 0, 0.16f};
        default:
            return {kSine, kSine, 0.002f, 0.3f, 0.0f, 0.2f, 0, 0, 0, 0.06f};  // bell partial
    }
}

// The partial a bell rings with, above its fundamental (an inharmonic ratio of 2.76).
constexpr float kBellPartialSemitones = 17.57f;
// isDrum() and presetOf() send this value to their default branches, so it is rendered as a tone;
// a real instrument must not take the number 100.
constexpr auto kBellPartial = static_cast<Instrument>(100);

bool isDrum(Instrument i) {
    switch (i) {
        case Instrument::Kick:
        case Instrument::Snare:
        case Instrument::Hat:
        case Instrument::OpenHat:
        case Instrument::Crash:
        case Instrument::Riser:
            return true;
        default:
            return false;
    }
}

double drumLength(const Note& n) {
    switch (n.instrument) {
        case Instrument::Kick:
            return 0.6;
        case Instrument::Snare:
            return 0.42;
        case Instrument::Hat:
            return 0.12;
        case Instrument::OpenHat:
            return 0.5;
        case Instrument::Crash:
            return 2.6;
        default:
            // The swell peaks at n.length; the extra 30 ms leaves room for the 20 ms closing fade
            // of renderDrum() after the peak.
            return n.length + 0.03;  // riser
    }
}

double noteSoundingLength(const Note& n) {
    // A tone rings on through its release: a pluck held for 0.25 s sounds for 0.25 + 0.12 = 0.37
    // s. add() ends the note there, where the envelope has reached zero.
    return isDrum(n.instrument) ? drumLength(n) : n.length + presetOf(n.instrument).release;
}

// White noise in -1..1 as a pure function of a frame number.
inline float noise(std::uint32_t n) {
    // Scrambles the bits so that neighbouring frame numbers give unrelated values. With no stored
    // state, a drum entered at any frame gets the same noise.
    n ^= n >> 16;
    n *= 0x7feb352dU;
    n ^= n >> 15;
    n *= 0x846ca68bU;
    n ^= n >> 16;
    return static_cast<float>(n) * (2.0f / 4294967296.0f) - 1.0f;
}

// tanh-like saturation (a Pade approximation), for the kick's round top.
float softSaturate(float x) {
    // The formula reaches exactly 1 at x = 3 (3 * 36 / 108) with zero slope, so the limit joins
    // smoothly; beyond 3 it would climb past 1.
    if (x >= 3.0f) return 1.0f;
    if (x <= -3.0f) return -1.0f;
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

float softClip(float x) {
    constexpr float kKnee = 0.6f;
    const float a = std::abs(x);
    // Quiet sound passes unchanged. Above the knee the curve starts with slope 1, so there is no
    // kink, and bends towards 1: an input of 1.0 gives 0.6 + 0.4 * tanh(1), about 0.90.
    if (a <= kKnee) return x;
    const float over = (a - kKnee) / (1.0f - kKnee);
    return std::copysign(kKnee + (1.0f - kKnee) * std::tanh(over), x);
}

// Level of a tone's envelope at `t` seconds into a note held for `held` seconds.
float envelope(const Preset& p, double held, double t) {
    auto level = [&](double u) {
        if (u < p.attack) return static_cast<float>(u / p.attack);
        return static_cast<float>(p.sustain +
                                  (1.0 - p.sustain) * std::exp(-(u - p.attack) / p.decay));
    };
    if (t < held) return level(t);
    // The fall starts from the level at the moment of release, even inside the attack: a pad held
    // for 0.45 s of its 0.9 s attack is let go at 0.5 and halfway through its release stands at
    // 0.5 * 0.25 = 0.125.
    const double r = (t - held) / p.release;
    if (r >= 1.0) return 0.0f;
    // Reaches exactly zero at the end of the release, so a note never clicks off.
    return level(held) * static_cast<float>((1.0 - r) * (1.0 - r));
}

}  // namespace

struct Score::Tables {
    std::vector<WaveTable> waves;
    Tables() {
        // Halves harmonic k at the corner and falls off faster above it. Harmonic 7 of the warm
        // saw gets 1/7 * 1/5, about 0.029, while the bright saw keeps about 0.107.
        auto lowpass = [](int k, float corner) {
            const float x = static_cast<float>(k) / corner;
            return 1.0f / (1.0f + x * x);
        };
        auto saw = [](int k) { return 1.0f / static_cast<float>(k); };
        auto odd = [](int k) { return k % 2 ? 1.0f : 0.35f; };
        waves.reserve(kWaveCount);
        waves.emplace_back([&](int k) { return saw(k) * lowpass(k, 3.5f); }, 48);
        waves.emplace_back([&](int k) { return saw(k) * lowpass(k, 12.0f); }, 64);
        waves.emplace_back(
            [&](int k) { return std::pow(static_cast<float>(k), -1.8f) * lowpass(k, 2.5f); }, 16);
        waves.emplace_back([&](int k) { return saw(k) * lowpass(k, 7.0f); }, 32);
        waves.emplace_back(
            [&](int k) { return std::pow(static_cast<float>(k), -2.0f) * lowpass(k, 3.0f); }, 16);
        waves.emplace_back([&](int k) { return saw(k) * lowpass(k, 14.0f); }, 48);
        waves.emplace_back([&](int k) { return odd(k) * saw(k) * saw(k) * lowpass(k, 4.0f); }, 16);
        waves.emplace_back([&](int k) { return odd(k) * saw(k) * lowpass(k, 9.0f); }, 32);
        waves.emplace_back(
            [](int k) {
                return k == 1 ? 1.0f : k == 2 ? 0.12f : k == 3 ? 0.05f : k == 4 ? 0.04f : 0.0f;
            },
            4);
        waves.emplace_back([](int k) { return k == 1 ? 1.0f : 0.0f; }, 1);
    }
};

float midiToHz(float pitch) {
    return 440.0f * std::exp2((pitch - 69.0f) / 12.0f);
}

Score::Score(int sampleRate) : sampleRate_(sampleRate), tables_(std::make_unique<Tables>()) {}
// Tables is complete only in this file, so the destructor and the moves have to be defined here,
// where the unique pointer can delete it.
Score::~Score() = default;
Score::Score(Score&&) noexcept = default;
Score& Score::operator=(Score&&) noexcept = default;

void Score::add(const Note& note) {
    auto place = [&](const Note& n) {
        // The start rounds to the nearest frame and the end rounds up, so the release is not cut
        // short. The end frame itself is not played.
        const auto first = static_cast<std::int64_t>(std::llround(n.start * sampleRate_));
        const auto end =
            first + static_cast<std::int64_t>(std::ceil(noteSoundingLength(n) * sampleRate_));
        notes_.push_back({n, first, end});
    };
    if (note.instrument == Instrument::Pad) {
        // Two voices a few cents apart, spread across the stereo field: a slow chorus.
        Note a = note, b = note;
        a.pitch -= 0.07f;
        b.pitch += 0.07f;
        a.pan = std::clamp(note.pan - 0.35f, -1.0f, 1.0f);
        b.pan = std::clamp(note.pan + 0.35f, -1.0f, 1.0f);
        place(a);
        place(b);
    } else if (note.instrument == Instrument::Bell) {
        place(note);
        // The partial is a note of its own with a shorter envelope. Half the velocity at a gain of
        // 0.06 against 0.16 starts it below a fifth of the main tone.
        Note partial = note;
        partial.instrument = kBellPartial;
        partial.pitch += kBellPartialSemitones;
        partial.velocity *= 0.5f;
        place(partial);
    } else {
        place(note);
    }
}

double Score::soundingLength(const Note& note) {
    return noteSoundingLength(note);
}

double Score::endTime() const {
    // Looks at every note, since an early long one may outlast the last to start. An empty score
    // ends at 0, and finish() need not have run.
    std::int64_t end = 0;
    for (const auto& p : notes_) end = std::max(end, p.endFrame);
    return static_cast<double>(end) / sampleRate_;
}

void Score::finish() {
    // Sorting comes first because the buckets store positions in notes_. Notes that start together
    // keep the order in which they were added.
    std::stable_sort(notes_.begin(), notes_.end(),
                     [](const Placed& a, const Placed& b) { return a.firstFrame < b.firstFrame; });
    buckets_.clear();
    for (std::uint32_t i = 0; i < notes_.size(); ++i) {
        const Placed& p = notes_[i];
        const auto firstBucket =
            static_cast<std::size_t>(std::max<std::int64_t>(0, p.firstFrame) / kBucketFrames);
        // The end is exclusive, hence the - 1: a note over frames 30000 to 70000 goes into buckets
        // 0, 1 and 2, but one ending at 65536 stays out of bucket 2.
        const auto lastBucket =
            static_cast<std::size_t>(std::max<std::int64_t>(0, p.endFrame - 1) / kBucketFrames);
        if (buckets_.size() <= lastBucket) buckets_.resize(lastBucket + 1);
        for (std::size_t b = firstBucket; b <= lastBucket; ++b) buckets_[b].push_back(i);
    }
}

void Score::render(std::int64_t firstFrame, std::span<float> stereoOut) const {
    std::fill(stereoOut.begin(), stereoOut.end(), 0.0f);
    const std::int64_t endFrame = firstFrame + static_cast<std::int64_t>(stereoOut.size() / 2);
    // Works bucket by bucket: 1000 frames from 32000 are split at 32768. Frames before 0 or past
    // the last bucket stay silent.
    for (std::int64_t from = std::max<std::int64_t>(0, firstFrame); from < endFrame;) {
        const auto bucket = static_cast<std::size_t>(from / kBucketFrames);
        const std::int64_t to =
            std::min(endFrame, static_cast<std::int64_t>(bucket + 1) * kBucketFrames);
        if (bucket < buckets_.size()) {
            for (std::uint32_t i : buckets_[bucket]) {
                const Placed& p = notes_[i];
                // A note can be listed in several buckets; cutting it to the current one keeps its
                // frames from being added twice.
                const std::int64_t a = std::max(from, p.firstFrame);
                const std::int64_t b = std::min(to, p.endFrame);
                if (a < b) renderNote(p, a, b, stereoOut.data() + (a - firstFrame) * 2);
            }
        }
        from = to;
    }
    for (float& v : stereoOut) v = softClip(v * gain_);
}

void Score::renderNote(const Placed& p, std::int64_t from, std::int64_t to, float* out) const {
    if (isDrum(p.note.instrument)) {
        renderDrum(p, from, to, out);
    } else {
        renderTone(p, from, to, out);
    }
}

void Score::renderTone(const Placed& p, std::int64_t from, std::int64_t to, float* out) const {
    const Note& n = p.note;
    const Preset preset = presetOf(n.instrument);
    const double hz = midiToHz(n.pitch);
    const double depth = std::exp2(preset.vibrato / 12.0) - 1.0;
    // The highest frequency the vibrato reaches picks the tables, so one choice holds for the
    // whole note.
    const auto top = static_cast<float>(hz * (1.0 + depth));
    const float* dark = tables_->waves[preset.dark].forFrequency(top, sampleRate_);
    const float* bright = tables_->waves[preset.bright].forFrequency(top, sampleRate_);
    // Equal-power panning: pan -1, 0 and 1 become the angles 0, pi/4 and pi/2, and the centre
    // gives each side about 0.71.
    const float angle =
        (std::clamp(n.pan, -1.0f, 1.0f) + 1.0f) * static_cast<float>(std::numbers::pi / 4);
    const float level = n.velocity * preset.gain;
    const float left = std::cos(angle) * level;
    const float right = std::sin(angle) * level;
    const double rate = sampleRate_;
    auto timbre = [&](double t) {
        const float b = std::clamp(n.brightness, 0.0f, 1.0f);
        return preset.brightGlide > 0 ? b / (1.0f + static_cast<float>(t) / preset.brightGlide) : b;
    };
    // Phase as a closed function of time (vibrato included), so that any
    // stretch of the note starts on the right phase.
    auto phaseAt = [&](double t) {
        // This is the integral of the frequency behind the increment below, so the two must change
        // together. Instruments without vibrato have a rate of 0 and skip the division.
        double cycles = hz * t;
        if (preset.vibratoRate > 0)
            cycles += hz * depth / (kTwoPi * preset.vibratoRate) *
                      (1.0 - std::cos(kTwoPi * preset.vibratoRate * t));
        return cycles - std::floor(cycles);
    };

    for (std::int64_t seg = from; seg < to;) {
        const std::int64_t rel = seg - p.firstFrame;
        // Segments are counted from the note's start, so their grid does not move with the
        // requested stretch: entering 40 frames in, the first segment ends at 64, after 24 frames.
        const std::int64_t segEnd =
            std::min(to, p.firstFrame + (rel / kSegmentFrames + 1) * kSegmentFrames);
        const auto count = static_cast<int>(segEnd - seg);
        const double t0 = static_cast<double>(rel) / rate;
        const double t1 = static_cast<double>(segEnd - p.firstFrame) / rate;
        float env = envelope(preset, n.length, t0);
        const float envStep = (envelope(preset, n.length, t1) - env) / static_cast<float>(count);
        float mix = timbre(t0);
        const float mixStep = (timbre(t1) - mix) / static_cast<float>(count);
        // Taking the phase afresh for each segment keeps rounding errors from building up over a
        // long note.
        double phase = phaseAt(t0);
        const double tm = 0.5 * (t0 + t1);
        const double increment =
            hz * (1.0 + depth * std::sin(kTwoPi * preset.vibratoRate * tm)) / rate;
        for (int i = 0; i < count; ++i) {
            // One position in both tables: they share their size.
            const double x = phase * WaveTable::kSize;
            // The position k + 1 can equal kSize, so the interpolation relies on one extra sample
            // at the end of each table.
            const int k = static_cast<int>(x);
            const auto frac = static_cast<float>(x - k);
            const float d = dark[k] + frac * (dark[k + 1] - dark[k]);
            const float b = bright[k] + frac * (bright[k + 1] - bright[k]);
            const float v = (d + mix * (b - d)) * env;
            out[2 * i] += v * left;
            out[2 * i + 1] += v * right;
            phase += increment;
            if (phase >= 1.0) phase -= 1.0;
            env += envStep;
            mix += mixStep;
        }
        out += 2 * count;
        seg = segEnd;
    }
}

void Score::renderDrum(const Placed& p, std::int64_t from, std::int64_t to, float* out) const {
    const Note& n = p.note;
    const double rate = sampleRate_;
    const float angle =
        (std::clamp(n.pan, -1.0f, 1.0f) + 1.0f) * static_cast<float>(std::numbers::pi / 4);
    const float left = std::cos(angle) * n.velocity;
    const float right = std::sin(angle) * n.velocity;
    // Gives each kind of drum its own noise for the same frame; overlapping hits of one kind share
    // theirs.
    const auto seed = static_cast<std::uint32_t>(n.instrument) * 0x9e3779b9U;
    auto noiseAt = [&](std::int64_t frame) {
        return noise(static_cast<std::uint32_t>(frame) ^ seed);
    };
    const float* sine = tables_->waves[kSine].forFrequency(1.0f, sampleRate_);
    auto sineOf = [&](double cycles) { return lookup(sine, cycles - std::floor(cycles)); };
    // The last 20 ms fade to silence; the first millisecond fades in.
    const double fadeOut = 0.02 * rate;
    const double fadeIn = 0.001 * rate;
    const double riserLength = std::max(0.01, n.length);
    const double t0 = static_cast<double>(from - p.firstFrame) / rate;
    // Decays of each drum: e^(-t/tau), stepped by one multiplication a frame.
    auto decay = [&](double tau) {
        // The first value is taken at the start of the stretch, so a drum entered midway continues
        // at the right level.
        return std::pair{std::exp(-t0 / tau), std::exp(-1.0 / (tau * rate))};
    };
    auto [sweep, sweepStep] = decay(0.04);
    // The last value serves the open hat; the riser does not use it. A kick is still at e^-2,
    // about 0.14, at its 0.6 s end, so the closing fade is what silences it.
    auto [slow, slowStep] = decay(n.instrument == Instrument::Kick    ? 0.3
                                  : n.instrument == Instrument::Snare ? 0.12
                                  : n.instrument == Instrument::Hat   ? 0.022
                                  : n.instrument == Instrument::Crash ? 0.8
                                                                      : 0.14);
    auto [fast, fastStep] = decay(n.instrument == Instrument::Kick ? 0.004 : 0.05);
    auto [faster, fasterStep] = decay(0.03);

    for (std::int64_t f = from; f < to; ++f, out += 2) {
        const double t = static_cast<double>(f - p.firstFrame) / rate;
        const double edge = std::min({1.0, static_cast<double>(p.endFrame - f) / fadeOut,
                                      static_cast<double>(f - p.firstFrame) / fadeIn});
        float v = 0.0f;
        switch (n.instrument) {
            // The phase is the integral of 47 + 115 * e^(-t/0.04) Hz, which gives 162 Hz at the
            // start and about 89 Hz after 40 ms. The 0.04 must match the decay time of sweep
            // above.
            case Instrument::Kick: {
                // A sine that falls from about 160 Hz to 47 Hz, with a click on top.
                const double body = sineOf(47.0 * t + 115.0 * 0.04 * (1.0 - sweep)) * slow;
                const double click = 0.5 * (noiseAt(f) + noiseAt(f - 1)) * fast;
                v = softSaturate(static_cast<float>(1.6 * (0.95 * body + 0.2 * click))) * 0.55f;
                break;
            }
            case Instrument::Snare: {
                const double body =
                    0.5 * sineOf(185.0 * t) * fast + 0.25 * sineOf(330.0 * t) * faster;
                const double rattle = 0.5 * (noiseAt(f) - noiseAt(f - 1)) * slow;
                v = static_cast<float>((body + 0.7 * rattle) * 0.42);
                break;
            }
            case Instrument::Hat:
            case Instrument::OpenHat: {
                // Adding neighbouring frames, as the kick does, dulls the noise; subtracting them,
                // as the snare does, thins out the lows, and this double difference does so more
                // strongly. The weights 1, 2 and 1 sum to 4, so 0.25 keeps the result in -1..1.
                const double hiss = 0.25 * (noiseAt(f) - 2.0f * noiseAt(f - 1) + noiseAt(f - 2));
                v = static_cast<float>(hiss * slow * 0.22);
                break;
            }
            case Instrument::Crash: {
                const double hiss = 0.3 * (noiseAt(f) - noiseAt(f - 1)) +
                                    0.2 * (noiseAt(f) - 2.0f * noiseAt(f - 1) + noiseAt(f - 2));
                v = static_cast<float>(hiss * slow * 0.2);
                break;
            }
            default: {  // riser: a swell of airy noise
                // Cubed below, so halfway through the swell is only at 1/8; it holds at 1 for the
                // tail after n.length.
                const double rise = std::min(1.0, t / riserLength);
                const double hiss = 0.5 * (noiseAt(f) - noiseAt(f - 1));
                v = static_cast<float>(hiss * rise * rise * rise * 0.12);
                break;
            }
        }
        v *= static_cast<float>(std::max(0.0, edge));
        out[0] += v * left;
        out[1] += v * right;
        sweep *= sweepStep;
        slow *= slowStep;
        fast *= fastStep;
        faster *= fasterStep;
    }
}

}  // namespace sounds::synth
