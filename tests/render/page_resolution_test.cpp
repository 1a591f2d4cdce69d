// The page's drawing density chosen from its frame intervals: full density
// while the frames keep up with the display, the cap when they fall behind
// for a while and the cap helps, and no flipping back and forth.

#include "platform/render/page_resolution.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::PageResolution;
using platform::PixelDensityJudge;
using Stage = PixelDensityJudge::Stage;

constexpr double kSteady = 1.0 / 60.0;  // frames at the display's rate
constexpr double kSlow = 1.0 / 40.0;    // a page that cannot keep up

// `count` frames, each of `full` seconds while every device pixel is drawn
// and of `capped` seconds at the cap; a count of 0 is a new scene.
struct Frames {
    int count;
    double full;
    double capped;
};
constexpr Frames kNewScene{0, 0.0, 0.0};

// Judged with the default tuning: half a second left out, then windows of a second.
struct SeriesCase {
    std::string name;
    std::vector<Frames> frames;
    Stage expected;
};

void PrintTo(const SeriesCase& c, std::ostream* out) {
    *out << c.name;
}

class JudgeSeries : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(JudgeSeries, EndsWhereTheFramesLead) {
    PixelDensityJudge judge;
    for (const Frames& run : GetParam().frames) {
        if (run.count == 0) judge.sceneChanged();
        for (int i = 0; i < run.count; ++i)
            judge.observe(judge.fullDensity() ? run.full : run.capped);
    }
    EXPECT_EQ(judge.stage(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    FrameTimes, JudgeSeries,
    ::testing::Values(
        SeriesCase{"Steady", {{600, kSteady, kSteady}}, Stage::Watching},
        // A phone that renders at 40 frames a second at full density and keeps
        // up at the cap.
        SeriesCase{"Slow", {{600, kSlow, kSteady}}, Stage::SettledCapped},
        // Single long frames (a scene load, a collection) move no median.
        SeriesCase{"SingleHitch",
                   {{100, kSteady, kSteady},
                    {1, 0.2, 0.2},
                    {100, kSteady, kSteady},
                    {1, 0.09, 0.09},
                    {400, kSteady, kSteady}},
                   Stage::Watching},
        // Stalls longer than a frame can be (the page hidden) are not judged.
        SeriesCase{"HiddenPage",
                   {{50, kSteady, kSteady}, {5, 2.0, 2.0}, {500, kSteady, kSteady}},
                   Stage::Watching},
        // The first one and a half seconds slow (the page starting up), then
        // steady: one slow window is not enough.
        SeriesCase{"Recovering", {{60, kSlow, kSlow}, {600, kSteady, kSteady}}, Stage::Watching},
        // Ten frames a second: judged by the second, not by the frame count,
        // so the step comes within three seconds as it does at 40.
        SeriesCase{"VerySlow", {{28, 0.1, 0.05}}, Stage::TryingCap},
        // Steady, then slow for good (a heavier scene): stepped down.
        SeriesCase{
            "SlowLater", {{300, kSteady, kSteady}, {300, kSlow, kSteady}}, Stage::SettledCapped},
        // Every third frame late: no slow median, but more than a quarter late.
        SeriesCase{"Stutter",
                   []() {
                       std::vector<Frames> frames;
                       for (int i = 0; i < 300; ++i)
                           frames.push_back({1, i % 3 == 2 ? 0.035 : kSteady, kSteady});
                       return frames;
                   }(),
                   Stage::SettledCapped},
        // Slow whatever is drawn (a browser holding the page to 30 frames a
        // second): the cap does not help, full density comes back for good.
        SeriesCase{"SlowAtEitherDensity", {{600, 1.0 / 30.0, 1.0 / 30.0}}, Stage::SettledFull},
        // The cap helps but does not make it keep up: still better than full.
        SeriesCase{"CapHelpsPartly", {{600, 1.0 / 25.0, 1.0 / 40.0}}, Stage::SettledCapped},
        // One slow second in each of two scenes is not two in a row.
        SeriesCase{"SlowSecondsOfTwoScenes",
                   {{60, kSlow, kSteady},
                    kNewScene,
                    {60, kSlow, kSteady},
                    kNewScene,
                    {600, kSteady, kSteady}},
                   Stage::Watching},
        // A scene slow at either density (the intro on a busy machine) left
        // before the step was checked, then one drawn in time: full density.
        SeriesCase{"LeftBeforeTheCheck",
                   {{90, 1.0 / 30.0, 1.0 / 30.0}, kNewScene, {600, kSteady, kSteady}},
                   Stage::Watching},
        // Scenes that keep leaving before the check: after three undone
        // steps the cap stays.
        SeriesCase{"AlwaysLeftBeforeTheCheck",
                   []() {
                       std::vector<Frames> frames;
                       for (int i = 0; i < 4; ++i)
                           frames.insert(frames.end(), {{110, kSlow, kSlow}, kNewScene});
                       frames.push_back({600, kSteady, kSteady});
                       return frames;
                   }(),
                   Stage::SettledCapped}),
    [](const auto& info) { return info.param.name; });

TEST(PixelDensityJudge, ASettledVerdictIsFinal) {
    for (const double capped : {kSteady, kSlow}) {
        PixelDensityJudge judge;
        for (int i = 0; i < 600 && judge.fullDensity(); ++i) judge.observe(kSlow);
        for (int i = 0; i < 600 && judge.stage() == Stage::TryingCap; ++i) judge.observe(capped);
        const Stage settled = judge.stage();
        ASSERT_TRUE(settled == Stage::SettledCapped || settled == Stage::SettledFull);
        for (const double later : {kSteady, kSlow, 0.06})
            for (int i = 0; i < 600; ++i) judge.observe(later);
        EXPECT_EQ(judge.stage(), settled) << "capped frames of " << capped << " s";
    }
}

TEST(PixelDensityJudge, FramesBeforeAResumeDoNotCountWithThoseAfter) {
    PixelDensityJudge judge;
    // Half a second left out, then almost two slow windows (of 40 frames),
    // then a pause in judging: the next two windows decide afresh, and
    // steady ones keep full density.
    for (int i = 0; i < 20 + 40 + 39; ++i) judge.observe(kSlow);
    judge.resume();
    for (int i = 0; i < 30 + 2 * 60; ++i) judge.observe(kSteady);
    EXPECT_EQ(judge.stage(), Stage::Watching);
}

TEST(PageResolution, AChosenDensityHoldsWhateverTheFrames) {
    for (const auto choice : {PageResolution::Choice::Full, PageResolution::Choice::Capped}) {
        PageResolution page;
        page.choose(choice);
        for (int i = 0; i < 1000; ++i) page.frameTook(kSlow);
        EXPECT_EQ(page.fullDensity(), choice == PageResolution::Choice::Full);
        EXPECT_EQ(page.judge().stage(), Stage::Watching) << "a chosen density is not judged";
    }
}

TEST(PageResolution, AutoStepsDownAndKeepsItsVerdictAcrossAChoice) {
    PageResolution page;
    EXPECT_TRUE(page.fullDensity());
    for (int i = 0; i < 600 && page.fullDensity(); ++i) page.frameTook(kSlow);
    ASSERT_FALSE(page.fullDensity());
    for (int i = 0; i < 600; ++i) page.frameTook(kSteady);
    ASSERT_EQ(page.judge().stage(), Stage::SettledCapped);
    // The player forces every pixel, then hands the choice back.
    page.choose(PageResolution::Choice::Full);
    EXPECT_TRUE(page.fullDensity());
    page.choose(PageResolution::Choice::Auto);
    EXPECT_FALSE(page.fullDensity());
}

}  // namespace
