/*
 * Checks how command-line arguments become app::Options, or an error text when they are refused.
 * Each test hands a list of argument strings to the local parseOptions helper, which calls
 * app::parseOptions on a fresh result and returns options and error together. Tests of good input
 * look at the option values, while the tables of bad input compare the complete error text, so a
 * change of wording in the parser must be matched here. No state passes from one parse to the
 * next.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

// What reading `args` gives: the options, or the error.
struct Parsed {
    app::Options options;
    std::string error;
};
Parsed parseOptions(const std::vector<std::string>& args) {
    Parsed parsed;
    const bool ok = app::parseOptions(args, parsed.options, parsed.error);
    // The parser's return value and its error text must agree: true goes with an empty error,
    // false with a message. Checking it here covers every parse in these tests. It is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(ok, parsed.error.empty()) << parsed.error;
    return parsed;
}

}  // namespace

TEST(Options, GoodArgumentsAreTaken) {
    auto r = parseOptions({"--headless", "--scene", "Game", "--frames", "600", "--dt", "0.0166667",
                           "--seed", "7", "--data-dir", "d", "--render-audio", "ping", "p.wav"});
    // Stops the test on a refused parse, before frames and frameTime are dereferenced below.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.scene, "Game");
    EXPECT_EQ(*r.options.frames, 600);
    EXPECT_DOUBLE_EQ(*r.options.frameTime, 0.0166667);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "d");
    // --render-audio takes two values, the sound name and then the file, so "ping" is consumed
    // first and "p.wav" lands here.
    EXPECT_EQ(r.options.renderAudioFile, "p.wav");
    EXPECT_FALSE(r.options.fps);
    // Zero is a legal rate, the low end of the 0 to 1000 that the error text gives.
    EXPECT_EQ(parseOptions({"--fps", "0"}).options.fps, 0);
    EXPECT_EQ(parseOptions({"--fps", "144"}).options.fps, 144);
    EXPECT_FALSE(r.options.verbose);
    EXPECT_TRUE(parseOptions({"--verbose"}).options.verbose);
    EXPECT_EQ(parseOptions({"--level", "bxAQ"}).options.levelCode, "bxAQ");
}

TEST(Options, TheSeedTakesTheWholeUnsignedRange) {
    // This is 2^64 - 1, the largest 64-bit unsigned value; reading it through a signed type would
    // overflow. One more is refused in the table of bad arguments.
    const auto r = parseOptions({"--seed", "18446744073709551615"});
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.options.seedGiven);
    EXPECT_EQ(r.options.seed, 18446744073709551615u);
}

TEST(Options, BadArgumentsNameTheProblem) {
    // A missing value and an empty one get different messages, as the two --data-dir rows show.
    // "12x" catches a reader that stops at the first non-digit, "nan" a range check that relies on
    // comparisons, which are all false for it, and seed "-1" an unsigned conversion that wraps
    // round.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "12x"}, "--frames needs a whole number >= 0, not \"12x\""},
        {{"--frames", "-1"}, "--frames needs a whole number >= 0, not \"-1\""},
        {{"--dt", "0"}, "--dt needs seconds above 0 and at most 1, not \"0\""},
        {{"--dt", "nan"}, "--dt needs seconds above 0 and at most 1, not \"nan\""},
        {{"--seed", "18446744073709551616"},
         "--seed needs a whole number from 0 to 18446744073709551615, not "
         "\"18446744073709551616\""},
        {{"--seed", "-1"},
         "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\""},
        {{"--scene", ""}, "--scene needs a scene name, not an empty one"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--levels", ""}, "--levels needs a file, not an empty name"},
        {{"--level", ""}, "--level needs a level code, not an empty one"},
        {{"--level"}, "--level needs a level code"},
        {{"--input", ""}, "--input needs a file, not an empty name"},
        {{"--screenshot", ""}, "--screenshot needs a file, not an empty name"},
        {{"--render-audio", "ping"}, "--render-audio needs a file after the sound name"},
        {{"--fps", "-1"}, "--fps needs a whole number from 0 to 1000, not \"-1\""},
        {{"--fps", "sixty"}, "--fps needs a whole number from 0 to 1000, not \"sixty\""},
    };
    for (const auto& [args, message] : cases) EXPECT_EQ(parseOptions(args).error, message);
}

TEST(Options, RecordingSwitches) {
    auto plain = parseOptions({"--record"});
    ASSERT_EQ(plain.error, "");
    EXPECT_TRUE(plain.options.record);
    EXPECT_FALSE(plain.options.recordSize);  // the window's size
    // With --record alone, the rate and sample count take these defaults.
    EXPECT_EQ(plain.options.recordRate, 60);
    EXPECT_EQ(plain.options.recordSamples, 8);
    EXPECT_FALSE(plain.options.supersample);
    EXPECT_FALSE(plain.options.recordPreview);
    EXPECT_FALSE(plain.options.recordUi);

    auto r =
        parseOptions({"--record", "--record-size", "540x960", "--record-rate", "120",
                      "--record-samples", "1", "--supersample", "--record-preview", "--record-ui"});
    ASSERT_EQ(r.error, "");
    // Width comes first. The parentheses keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(r.options.recordSize, (std::pair{540, 960}));
    EXPECT_EQ(r.options.recordRate, 120);
    EXPECT_EQ(r.options.recordSamples, 1);
    EXPECT_TRUE(r.options.supersample);
    EXPECT_TRUE(r.options.recordPreview);
    EXPECT_TRUE(r.options.recordUi);
}

TEST(Options, TheWindowSizeIsReadAndABadOneNamed) {
    EXPECT_FALSE(parseOptions({}).options.windowSize);
    EXPECT_EQ(parseOptions({"--size", "390x844"}).options.windowSize, (std::pair{390, 844}));
    const std::string size = "--size needs WIDTHxHEIGHT, each 1 to 8192, not ";
    // 0 and 9000 fall on either side of the 1 to 8192 range, and "390" has no height.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--size"}, "--size needs a size WxH"},
        {{"--size", "390"}, size + "\"390\""},
        {{"--size", "0x844"}, size + "\"0x844\""},
        {{"--size", "9000x844"}, size + "\"9000x844\""},
    };
    for (const auto& [args, message] : cases) EXPECT_EQ(parseOptions(args).error, message);
}

TEST(Options, BadRecordingValuesNameTheProblem) {
    const std::string size = "--record-size needs WIDTHxHEIGHT, each 1 to 8192, not ";
    const std::string rate = "--record-rate needs a whole number from 1 to 120, not ";
    const std::string samples = "--record-samples needs a whole number from 1 to 16, not ";
    // 0 and 121 sit just outside the rate's 1 to 120, as 0 and 17 do for the samples' 1 to 16.
    // "540x" lacks a height, and "540x960x2" has text left over after a valid size.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--record-size"}, "--record-size needs a size WxH"},
        {{"--record-size", "540"}, size + "\"540\""},
        {{"--record-size", "0x960"}, size + "\"0x960\""},
        {{"--record-size", "540x"}, size + "\"540x\""},
        {{"--record-size", "9000x10"}, size + "\"9000x10\""},
        {{"--record-size", "540x960x2"}, size + "\"540x960x2\""},
        {{"--record-rate", "0"}, rate + "\"0\""},
        {{"--record-rate", "121"}, rate + "\"121\""},
        {{"--record-rate", "sixty"}, rate + "\"sixty\""},
        {{"--record-samples", "0"}, samples + "\"0\""},
        {{"--record-samples", "17"}, samples + "\"17\""},
    };
    for (const auto& [args, message] : cases) EXPECT_EQ(parseOptions(args).error, message);
}
