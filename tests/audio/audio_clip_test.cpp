/*
 * Checks sound clips by reading known samples back: clips held as samples, clips generated on
 * demand by a callback, and clips written to a WAV file and loaded again. Reads take a first frame
 * and a stereo buffer, fill the whole buffer with silence outside the clip, and return how many
 * frames lay inside it. Generated test clips put the frame number into the sample, so a misplaced
 * block shows up as a wrong value. Failures are checked through the error text that loading and
 * rendering hand back.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/audio_render.h"
#include "test_clips.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::AudioClip;

// Left channel: the frame number; right: its negative.
AudioClip countingTrack(double seconds, int* calls = nullptr) {
    // `first` counts from the start of the clip, so a block's content depends only on its place
    // and not on earlier calls. The counter behind `calls` must outlive the clip, since the
    // callback keeps the pointer.
    return AudioClip::procedural(
        "counting", seconds, 48000, [calls](std::int64_t first, std::span<float> out) {
            if (calls) ++*calls;
            for (std::size_t i = 0; i < out.size() / 2; ++i) {
                out[2 * i] = static_cast<float>(first + static_cast<std::int64_t>(i));
                out[2 * i + 1] = -out[2 * i];
            }
        });
}

TEST(AudioClip, EmptyClipHasNoNameNoLengthAndReadsSilence) {
    AudioClip none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.length(), 0.0f);
    // Filled with ones, so the zeros expected below prove that read() writes silence even when it
    // returns 0.
    std::vector<float> out(8, 1.0f);
    EXPECT_EQ(none.read(0, out), 0);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
}

TEST(AudioClip, MonoSamplesReadOnBothSidesAndOutsideIsSilent) {
    AudioClip clip = AudioClip::fromSamples("beep", 1000, 1, {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(clip.name(), "beep");
    EXPECT_FLOAT_EQ(clip.length(), 0.003f);
    std::vector<float> out(10, 9.0f);
    // Five frames from -1 on: frame -1 is silent, frames 0 to 2 carry the samples on both sides,
    // frame 3 is silent again. Only the three inside are counted.
    EXPECT_EQ(clip.read(-1, out), 3);
    EXPECT_EQ(out, (std::vector<float>{0, 0, 0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0, 0}));
}

TEST(AudioClip, CopiesShareTheSound) {
    AudioClip a = audio_test::constantClip(0.5f, 1.0);
    AudioClip b = a;
    EXPECT_EQ(a, b);
    // Equality means the same shared sound, not equal samples: a second clip built from the same
    // arguments differs.
    EXPECT_FALSE(a == audio_test::constantClip(0.5f, 1.0));
}

TEST(AudioClip, GeneratedClipReadsTheSameInAnyOrderAndStopsAtItsLength) {
    AudioClip clip = countingTrack(600.0);  // ten minutes, never held whole
    EXPECT_FLOAT_EQ(clip.length(), 600.0f);
    EXPECT_EQ(clip.frameCount(), 600 * 48000);
    struct Case {
        std::int64_t first;
        int frames;
    };
    // The reads jump far ahead, then back, and the last one runs over the end: of its 10 frames 5
    // are inside and 5 must be silent.
    for (const Case c : {Case{0, 10}, Case{2040, 20}, Case{1234567, 5000}, Case{100, 3},
                         Case{600 * 48000 - 5, 10}}) {
        std::vector<float> out(static_cast<std::size_t>(c.frames) * 2);
        const std::int64_t inside = clip.read(c.first, out);
        EXPECT_EQ(inside, std::min<std::int64_t>(c.frames, clip.frameCount() - c.first));
        for (int i = 0; i < c.frames; ++i) {
            const std::int64_t frame = c.first + i;
            // Past 16777216 a float cannot hold every whole number, and this clip has 28800000
            // frames. The callback makes the same cast, so both sides round alike and exact
            // comparison still holds.
            const float expected = frame < clip.frameCount() ? static_cast<float>(frame) : 0.0f;
            ASSERT_EQ(out[2 * i], expected) << "frame " << frame;
            ASSERT_EQ(out[2 * i + 1], -expected) << "frame " << frame;
        }
    }
}

TEST(AudioClip, GeneratedBlocksAreCachedForNearbyReads) {
    int calls = 0;
    AudioClip clip = countingTrack(10.0, &calls);
    std::vector<float> out(2 * 100);
    for (int i = 0; i < 20; ++i) clip.read(i * 100, out);  // 2000 frames: within one block
    EXPECT_EQ(calls, 1);
}

TEST(AudioClip, RenderedWavLoadsBackWithItsSamples) {
    TempFolder tmp;
    const auto file = tmp.path / "roundtrip.wav";
    // A ramp on the left and a constant on the right, so swapped channels or shifted frames would
    // show.
    std::vector<float> samples;
    for (int i = 0; i < 480; ++i) {
        samples.push_back(static_cast<float>(i) / 480.0f - 0.5f);
        samples.push_back(0.25f);
    }
    AudioClip original = AudioClip::fromSamples("ramp", 44100, 2, samples);
    std::string error;
    ASSERT_TRUE(platform::renderToWav(original, file, error)) << error;
    auto loaded = AudioClip::load(file, error);
    ASSERT_TRUE(loaded) << error;
    // The name comes from the file, without its extension; the original's "ramp" is not kept.
    EXPECT_EQ(loaded->name(), "roundtrip");
    EXPECT_EQ(loaded->sampleRate(), 44100);
    EXPECT_EQ(loaded->frameCount(), 480);
    const std::vector<float> back = platform::renderSamples(*loaded);
    ASSERT_EQ(back.size(), samples.size());
    // Storing 16-bit samples rounds them, so the tolerance is a little more than one step of
    // 1/32768.
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_NEAR(back[i], samples[i], 1.0f / 32000);
}

TEST(AudioClip, UnreadableDataIsReportedNotLoaded) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    // The first has no known signature. The others start like a WAV and an Ogg file but hold no
    // sound, so the error must come from that format's own reader.
    const std::vector<Case> cases = {
        {{'h', 'e', 'l', 'l', 'o'}, "neither WAV nor Ogg"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "WAV"},
        {{'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, "Ogg Vorbis"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::loadFromMemory("bad", c.bytes, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(AudioClip::load("no/such/file.ogg", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(AudioRender, WavFileHoldsTheWholeClipAsSixteenBitStereo) {
    TempFolder tmp;
    const auto file = tmp.path / "render.wav";
    std::string error;
    ASSERT_TRUE(platform::renderToWav(countingTrack(0.5), file, error)) << error;
    // A 44-byte header, then 0.5 s at 48000 Hz = 24000 frames of two 2-byte samples: 96044 bytes.
    EXPECT_EQ(std::filesystem::file_size(file), 44u + 24000u * 4u);
    // An empty clip is refused rather than written as a file without sound.
    EXPECT_FALSE(platform::renderToWav(AudioClip(), file, error));
    // The reason is the system's.
    EXPECT_FALSE(platform::renderToWav(countingTrack(0.1), tmp.path / "no/such/x.wav", error));
    EXPECT_EQ(error, "cannot write " + (tmp.path / "no/such/x.wav").string() +
                         ": No such file or directory");
    // Here the path exists but is a folder, so the system gives another reason than for the
    // missing parent folder above.
    EXPECT_FALSE(platform::renderToWav(countingTrack(0.1), tmp.path, error));
    EXPECT_EQ(error, "cannot write " + tmp.path.string() + ": Is a directory");
}

}  // namespace
