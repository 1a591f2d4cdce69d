#include "assets/sounds/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "platform/audio/audio_render.h"

namespace {

using platform::AudioClip;

constexpr double kBeat = 60.0 / sounds::kIntroBpm;
constexpr double kBar = kBeat * sounds::kIntroBeatsPerBar;

// Stereo samples of `clip` from `seconds` on, `length` seconds long.
std::vector<float> excerpt(const AudioClip& clip, double seconds, double length) {
    std::vector<float> out(static_cast<std::size_t>(length * clip.sampleRate()) * 2);
    clip.read(static_cast<std::int64_t>(seconds * clip.sampleRate()), out);
    return out;
}

float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// The first and last samples are silence and the sound grows from it (or
// fades into it) without a step: a click would show as a large sample at once.
void expectSilentStart(const std::vector<float>& s) {
    ASSERT_GT(s.size(), 16u);
    EXPECT_LT(std::abs(s[0]) + std::abs(s[1]), 1e-3f);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_LT(std::abs(s[i]), 0.05f) << "sample " << i;
}
void expectSilentEnd(std::vector<float> s) {
    std::reverse(s.begin(), s.end());
    expectSilentStart(s);
}
void expectSilentEdges(const std::vector<float>& s) {
    expectSilentStart(s);
    expectSilentEnd(s);
}

TEST(GameSounds, EffectsStartAndEndInSilenceWithoutAJump) {
    for (const AudioClip& clip :
         {sounds::brickBreak(), sounds::paddleHit(), sounds::gunVolley(), sounds::menuClick(),
          sounds::brickKnock(), sounds::wallBounce(), sounds::buffCaught(), sounds::debuffCaught(),
          sounds::ballLost(), sounds::lifeLost(), sounds::levelCleared(), sounds::gameOver(),
          sounds::victory()}) {
        SCOPED_TRACE(clip.name());
        const std::vector<float> s = platform::renderSamples(clip);
        ASSERT_GT(s.size(), 200u);
        EXPECT_GT(peak(s), 0.2f);  // audible
        EXPECT_LE(peak(s), 1.0f);  // never clipped
        expectSilentEdges(s);
    }
}

TEST(GameSounds, BrickPingIsShorterThanABricksRemovalDelay) {
    const AudioClip ping = sounds::brickBreak();
    EXPECT_EQ(ping.name(), "ping");
    EXPECT_LT(ping.length(), 0.5f);
}

TEST(GameSounds, PlaylistHasAtLeastThreeTitledTracksOfOneToThreeMinutes) {
    const std::vector<AudioClip> list = sounds::musicPlaylist();
    ASSERT_GE(list.size(), 3u);
    std::set<std::string> titles;
    for (const AudioClip& clip : list) {
        EXPECT_GE(clip.length(), 60.0f) << clip.name();
        EXPECT_LE(clip.length(), 180.0f) << clip.name();
        EXPECT_FALSE(clip.name().empty());
        titles.insert(clip.name());
        // Start and end of each track are silent edges, the middle has music.
        expectSilentStart(excerpt(clip, 0.0, 0.01));
        expectSilentEnd(excerpt(clip, clip.length() - 0.01, 0.01));
        EXPECT_LT(peak(excerpt(clip, clip.length() - 0.05, 0.05)), 1e-3f) << clip.name();
        EXPECT_GT(peak(excerpt(clip, clip.length() / 2, 2.0)), 0.2f) << clip.name();
    }
    EXPECT_EQ(titles.size(), list.size());
}

TEST(GameSounds, EveryNameFindsItsClip) {
    for (const std::string& name : sounds::names()) EXPECT_EQ(sounds::byName(name).name(), name);
    EXPECT_FALSE(sounds::byName("no such sound"));
}

TEST(IntroTrack, IsLongEnoughForTheLoopPointAndStartsSoftly) {
    const AudioClip intro = sounds::introTrack();
    EXPECT_EQ(intro.name(), "intro");
    EXPECT_GE(intro.preciseLength(), 595.324);
    expectSilentStart(excerpt(intro, 0.0, 0.01));
    expectSilentEnd(excerpt(intro, intro.length() - 0.01, 0.01));
    // A quiet build-up: the first titles' bars are well below the drop.
    EXPECT_LT(peak(excerpt(intro, 3 * kBar, 8 * kBar)),
              0.6f * peak(excerpt(intro, 59 * kBar, 8 * kBar)));
}

TEST(IntroTrack, FallsSilentBeforeTheLoopPointSoTheJumpToBar60IsSeamless) {
    const AudioClip intro = sounds::introTrack();
    // From the second half of bar 191's last beat to the loop point and a little past.
    const double silentFrom = 191 * kBar - 0.5 * kBeat;
    EXPECT_LT(peak(excerpt(intro, silentFrom, 595.324 + 0.05 - silentFrom)), 1e-3f);
    // Bar 60 starts from silence too: nothing rings into it from bar 59.
    EXPECT_LT(peak(excerpt(intro, 59 * kBar - 0.5 * kBeat, 0.5 * kBeat)), 1e-3f);
    EXPECT_GT(peak(excerpt(intro, 59 * kBar, kBar)), 0.3f);  // the drop
}

// Onset strength every 5 ms: the rise of the loudness (RMS over about 20 ms,
// long enough to smooth out the bass waveform) over the last 10 ms.
std::vector<double> onsets(const std::vector<float>& stereo, int hop) {
    constexpr long kWindow = 1024;
    const auto frames = static_cast<long>(stereo.size() / 2);
    std::vector<double> loudness;
    for (long end = 0; end <= frames; end += hop) {
        double e = 0.0;
        for (long j = std::max(0L, end - kWindow); j < end; ++j)
            e += stereo[2 * j] * stereo[2 * j] + stereo[2 * j + 1] * stereo[2 * j + 1];
        loudness.push_back(std::sqrt(e));
    }
    std::vector<double> rise(loudness.size(), 0.0);
    for (std::size_t k = 2; k < loudness.size(); ++k)
        rise[k] = std::max(0.0, loudness[k] - std::max(loudness[k - 1], loudness[k - 2]));
    return rise;
}

TEST(IntroTrack, BeatEnergyFallsOnThe77BpmGrid) {
    const AudioClip intro = sounds::introTrack();
    constexpr int kHop = 240;  // 5 ms
    const double hopSeconds = static_cast<double>(kHop) / intro.sampleRate();
    // Stretches of the build-up, the rise, the run-in and the drop, eight bars each.
    for (int firstBar : {5, 21, 33, 45, 58, 61, 93, 150}) {
        SCOPED_TRACE("bars from " + std::to_string(firstBar));
        const double start = (firstBar - 1) * kBar;
        const std::vector<double> rise = onsets(excerpt(intro, start, 8 * kBar), kHop);
        // The strongest onset within 25 ms after a moment (the loudness window lags).
        auto strongest = [&](double seconds) {
            const auto from = static_cast<long>(std::lround(seconds / hopSeconds));
            double best = 0.0;
            for (long k = from; k <= from + 5 && k < static_cast<long>(rise.size()); ++k)
                best = std::max(best, rise[k]);
            return best;
        };
        // Beats on a grid of `beat` seconds against the points a quarter-beat off it.
        auto gridContrast = [&](double beat) {
            double on = 0.0, off = 0.0;
            for (int b = 0; b < 32; ++b) {
                on += strongest(b * beat);
                off += 0.5 * (strongest((b + 0.25) * beat) + strongest((b + 0.75) * beat));
            }
            return on / std::max(off, 1e-9);
        };
        const double contrast = gridContrast(kBeat);
        EXPECT_GT(contrast, 3.0);
        // A neighbouring tempo drifts off the beats.
        EXPECT_GT(contrast, 2.0 * gridContrast(60.0 / 72.0));
        EXPECT_GT(contrast, 2.0 * gridContrast(60.0 / 82.0));
    }
}

}  // namespace
