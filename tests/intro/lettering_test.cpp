// Particle lettering: the dot font, the layout of words, and titles that
// send particles to their letters and scatter them again.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "intro/letter.h"
#include "intro/title.h"
#include "intro/word.h"
#include "intro_scene.h"
#include "platform/core/log.h"

using intro::Letter;
using intro::Space;
using intro::Title;
using intro::Word;
using namespace platform;

namespace {

// Every intro word: 5 x 5 slots, 2 x 2 particles per slot, padding 2 and 1.3.
Word introWord(Vec3 location, std::string text) {
    // With these numbers a slot is 2.3 from the next, and a dot's four particles sit 1.3 apart.
    // The expected positions below build on both.
    return Word(location, 5, 5, 2, 2, 2, 1.3f, std::move(text));
}

struct GlyphCase {
    char character;
    int dots;
};

class Glyphs : public ::testing::TestWithParam<GlyphCase> {};

// Checks the glyph's text against the slots a Letter makes from it: '0' is a dot and a blank is
// none. The row length is asserted before the row is indexed, so a short row ends the test instead
// of being read past its end.
TEST_P(Glyphs, HaveFiveRowsOfFiveSlotsAndTheirDots) {
    const GlyphCase& c = GetParam();
    const Letter::Glyph& glyph = Letter::alphabet().at(c.character);
    const Letter letter(c.character);
    int dots = 0;
    for (int r = 0; r < Letter::kRows; ++r) {
        ASSERT_EQ(glyph[r].size(), 5u) << "row " << r;
        for (int col = 0; col < Letter::kColumns; ++col) {
            ASSERT_TRUE(glyph[r][col] == '0' || glyph[r][col] == ' ');
            EXPECT_EQ(letter.Slots()[r][col], glyph[r][col] == '0') << r << ", " << col;
            dots += glyph[r][col] == '0';
        }
    }
    EXPECT_EQ(dots, c.dots);
    EXPECT_EQ(letter.OccupiedSlotsCount(), c.dots);
}

// The dot counts also fix how many particles a word needs, so changing a glyph here shifts the
// totals in the word and title tests.
INSTANTIATE_TEST_SUITE_P(
    Font, Glyphs,
    ::testing::Values(GlyphCase{'A', 10}, GlyphCase{'B', 16}, GlyphCase{'C', 11},
                      GlyphCase{'D', 14}, GlyphCase{'E', 16}, GlyphCase{'F', 12},
                      GlyphCase{'G', 16}, GlyphCase{'H', 13}, GlyphCase{'I', 13},
                      GlyphCase{'J', 10}, GlyphCase{'K', 11}, GlyphCase{'L', 9}, GlyphCase{'M', 13},
                      GlyphCase{'N', 13}, GlyphCase{'O', 12}, GlyphCase{'P', 12},
                      GlyphCase{'Q', 15}, GlyphCase{'R', 14}, GlyphCase{'S', 13}, GlyphCase{'T', 9},
                      GlyphCase{'U', 11}, GlyphCase{'V', 9}, GlyphCase{'W', 13}, GlyphCase{'X', 9},
                      GlyphCase{'Y', 7}, GlyphCase{'Z', 13}, GlyphCase{' ', 0}),
    [](const auto& info) {
        const char c = info.param.character;
        // Test names may not contain a blank, so the space glyph gets a word instead.
        return c == ' ' ? std::string("Space") : std::string(1, c);
    });

// The 27 entries are the 26 capitals and the space. Other characters throw when a Letter is built,
// and a Word passes that on from its constructor, so one bad character anywhere in the text means
// no word at all.
TEST(Font, HoldsOnlyCapitalsAndTheSpace) {
    EXPECT_EQ(Letter::alphabet().size(), 27u);
    for (char c : {'a', 'z', '0', '9', '.', '-', '\n'}) {
        EXPECT_FALSE(Letter::HasGlyph(c)) << c;
        EXPECT_THROW(Letter{c}, std::out_of_range) << c;
    }
    EXPECT_THROW(introWord({0, 0, 0}, "JEx"), std::out_of_range);
}

// --- Words -----------------------------------------------------------------------

TEST(WordLayout, LettersAdvanceThirteenPointEightAndAWordSpansItsWidthAndHeight) {
    const Vec3 at(-19.1f, 15.0f, 0.0f);
    const Word word = introWord(at, "II");
    EXPECT_FLOAT_EQ(word.SlotPitch(), 2.3f);
    EXPECT_FLOAT_EQ(word.LetterAdvance(), 13.8f);
    EXPECT_EQ(word.Length(), 2);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vec3& t : word.Targets()) {
        minX = std::min(minX, t.x), maxX = std::max(maxX, t.x);
        minY = std::min(minY, t.y), maxY = std::max(maxY, t.y);
        EXPECT_EQ(t.z, at.z);
    }
    EXPECT_FLOAT_EQ(minX, at.x);
    // The second letter starts 13.8 on, which equals six slot pitches. Its last particle lies four
    // pitches plus one particle step further: 4 * 2.3 + 1.3 = 10.5.
    EXPECT_NEAR(maxX, at.x + 13.8f + 10.5f, 1e-4f);
    // Rows run downward from the location, four pitches to the lowest, while the particles within
    // a slot go upward. That is why the top lies 1.3 above the given y.
    EXPECT_NEAR(minY, at.y - 9.2f, 1e-4f);
    EXPECT_NEAR(maxY, at.y + 1.3f, 1e-4f);
}

TEST(WordLayout, ASpaceHasNoDotsButTakesAFullAdvance) {
    const Word word = introWord({0, 0, 0}, "I I");
    EXPECT_EQ(word.Length(), 3);
    EXPECT_EQ(word.ParticleCount(), 2 * 52);
    const std::vector<Vec3> targets = word.Targets();
    EXPECT_NEAR(targets[52].x, 2 * 13.8f, 1e-4f) << "the second I starts two advances on";
}

TEST(WordLayout, TheFirstFourParticlesOfABGoToTheCornerThenUpThenRightThenBoth) {
    const Vec3 at(5.0f, -2.0f, -9.4f);
    const std::vector<Vec3> targets = introWord(at, "B").Targets();
    // B has 16 dots, times four particles. The order of the targets matters, because a title sends
    // its k-th particle to the k-th target.
    ASSERT_EQ(targets.size(), 64u);
    EXPECT_EQ(targets[0], at);
    EXPECT_EQ(targets[1], at + Vec3(0.0f, 1.3f, 0.0f));
    EXPECT_EQ(targets[2], at + Vec3(1.3f, 0.0f, 0.0f));
    EXPECT_EQ(targets[3], at + Vec3(1.3f, 1.3f, 0.0f));
    EXPECT_NEAR(targets[4].x, at.x + 2.3f, 1e-5f) << "then the next slot of the row";
}

TEST(WordLayout, HorizontalParticlesPerSlotStackUpwardAndVerticalOnesGoRight) {
    // Note the order: horizontal particles per slot (3) come before vertical ones (1).
    const Word word(Vec3(0.0f), 5, 5, 3, 1, 2, 1.3f, "I");
    EXPECT_EQ(word.HorizontalParticlesPerSlot(), 3);
    EXPECT_EQ(word.VerticalParticlesPerSlot(), 1);
    // 13 dots times 3 * 1 particles. The three of one slot stand at 0, 1.3 and 2.6 above its
    // corner.
    EXPECT_EQ(word.ParticleCount(), 39);
    const std::vector<Vec3> targets = word.Targets();
    EXPECT_EQ(targets[1], Vec3(0.0f, 1.3f, 0.0f));
    EXPECT_EQ(targets[2], Vec3(0.0f, 2.6f, 0.0f));
}

struct CountCase {
    const char* text;
    int particles;
};

class IntroWords : public ::testing::TestWithParam<CountCase> {};

// The count goes through a Title, which sums its words. JEX has 10 + 16 + 9 = 35 dots and so needs
// 140 particles; a space adds nothing, and an empty text needs none.
TEST_P(IntroWords, NeedFourParticlesPerDot) {
    const Title title({introWord({0, 0, 0}, GetParam().text)});
    EXPECT_EQ(title.ParticleCount(), GetParam().particles);
}

INSTANTIATE_TEST_SUITE_P(Lettering, IntroWords,
                         ::testing::Values(CountCase{"A", 40}, CountCase{"I", 52},
                                           CountCase{"JEX", 140}, CountCase{"VORNHALT", 356},
                                           CountCase{"X BRIXOLAN", 420}, CountCase{"", 0},
                                           CountCase{"NOW", 152}, CountCase{"LOADING", 348}),
                         [](const auto& info) {
                             std::string name = info.param.text;
                             // Blanks and empty strings are not valid in test names, so both are
                             // replaced.
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name.empty() ? std::string("Empty") : name;
                         });

// --- Titles ----------------------------------------------------------------------

class TitleTest : public intro_test::IntroScene {
  protected:
    // Puts n particles on a grid 11 wide and 11 high and appends them to the shared list in order,
    // so particle i has index i there. The frame at the end takes them past their first frame
    // before a title uses them.
    void makeParticles(int n) {
        GameObject& container = world->createObject("Planetesimals");
        for (int i = 0; i < n; ++i)
            listed({static_cast<float>(i % 11) - 5, static_cast<float>(i / 11 % 11) - 5,
                    static_cast<float>(i / 121) - 5},
                   &container);
        frames(1);
    }
    // Finds a particle's place in the shared list, or -1 when it isn't listed.
    static int indexOf(const Ref<intro::Planetesimal>& p) {
        for (std::size_t i = 0; i < Space::planetesimals.size(); ++i)
            if (Space::planetesimals[i] == p) return static_cast<int>(i);
        return -1;
    }
};

// The block is centred: 1331 listed and 132 needed leave 1199 over, and half of that, rounded
// down, is the first index, 599. The last is 599 + 131 = 730, and the neighbours on both sides
// must stay free.
TEST_F(TitleTest, SequentialSelectionTakesTheMiddleBlockOfTheList) {
    makeParticles(1331);
    Title title({introWord({0, 0, 0}, "HA"), introWord({0, -20, 0}, "A")});  // 132 particles
    ASSERT_EQ(title.ParticleCount(), 132);
    title.FormTitle(1.0f, 0.001f, false, false);
    ASSERT_EQ(title.planetesimalsUsed().size(), 132u);
    for (int k = 0; k < 132; ++k) ASSERT_EQ(indexOf(title.planetesimalsUsed()[k]), 599 + k) << k;
    EXPECT_FALSE(Space::planetesimals[598]->IsAllocated());
    EXPECT_TRUE(Space::planetesimals[599]->IsAllocated());
    EXPECT_TRUE(Space::planetesimals[730]->IsAllocated());
    EXPECT_FALSE(Space::planetesimals[731]->IsAllocated());
}

TEST_F(TitleTest, EachParticleFliesToItsTargetAfterItsOwnDelay) {
    makeParticles(60);
    const Word word = introWord({-3.0f, 20.0f, 4.0f}, "I");
    Title title({word});
    title.FormTitle(1.0f, 0.5f, false, false);
    const auto& used = title.planetesimalsUsed();
    ASSERT_EQ(used.size(), 52u);
    const Vec3 firstStart = intro_test::positionOf(*used[0]);
    const Vec3 secondStart = intro_test::positionOf(*used[1]);
    frames(3);  // 0.3 s: the first is under way, the second waits its 0.5 s
    EXPECT_NE(intro_test::positionOf(*used[0]), firstStart);
    EXPECT_EQ(intro_test::positionOf(*used[1]), secondStart);
    // Particle k waits k * 0.5 s, so the last one starts at 25.5 s and lands a second later. The
    // 283 frames make 28.3 s, by which time all are held exactly on their targets.
    frames(280);  // the last starts after 51 * 0.5 s
    const std::vector<Vec3> targets = word.Targets();
    for (std::size_t k = 0; k < targets.size(); ++k)
        EXPECT_EQ(intro_test::positionOf(*used[k]), targets[k]) << k;
}

// 140 and 152 take 292 of the 300 particles, so nearly all are needed. If the second title
// overlooked those already allocated, repeated picks would show up in the set.
TEST_F(TitleTest, RandomSelectionPicksFreeParticlesNeverTwice) {
    makeParticles(300);
    Title first({introWord({0, 0, 0}, "JEX")});  // 140
    first.FormTitle(2.0f, 0.0f, true, true);
    Title second({introWord({0, 30, 0}, "NOW")});  // 152
    second.FormTitle(2.0f, 0.0f, true, true);

    std::set<int> picked;
    for (const Title* t : {&first, &second})
        for (const auto& p : t->planetesimalsUsed()) {
            const int index = indexOf(p);
            ASSERT_GE(index, 0);
            EXPECT_TRUE(picked.insert(index).second) << "picked twice: " << index;
        }
    EXPECT_EQ(picked.size(), 292u);
    int allocated = 0;
    for (const auto& p : Space::planetesimals) allocated += p->IsAllocated();
    EXPECT_EQ(allocated, 292);
}

TEST_F(TitleTest, AFormationThatRunsOutOfParticlesStopsThereAndSaysSoOnce) {
    makeParticles(100);
    Title big({introWord({0, 0, 0}, "LOADING")});  // 348
    log::Capture capture;
    // No ASSERT stands between this line and the one that turns quiet off again, so a failing
    // check can't leave it on for later tests.
    log::setQuiet(true);
    big.FormTitle(1.0f, 0.01f, true, false);
    EXPECT_EQ(big.planetesimalsUsed().size(), 100u) << "every free particle, then it stops";
    Title more({introWord({0, 0, 0}, "A")});
    more.FormTitle(1.0f, 0.01f, true, false);
    EXPECT_TRUE(more.planetesimalsUsed().empty()) << "none free";
    // A centred block of 348 in a list of 100 would begin at (100 - 348) / 2 = -124, so sequential
    // selection takes nothing, not even a part.
    Title sequential({introWord({0, 0, 0}, "LOADING")});
    sequential.FormTitle(1.0f, 0.01f, false, false);
    EXPECT_TRUE(sequential.planetesimalsUsed().empty()) << "the block starts before the list";
    log::setQuiet(false);
    EXPECT_EQ(capture.lines().size(), 3u) << "one line per formation cut short";
    // The moves already handed out must still run after the formation was cut short.
    frames(5);
}

// Covers both ways of selecting, then a spread with no particles to scatter.
TEST_F(TitleTest, AnEmptyWordFormsAndSpreadsNothing) {
    makeParticles(20);
    Title empty({introWord({-39.45f, -11.3f, -9.4f}, "")});
    EXPECT_EQ(empty.ParticleCount(), 0);
    EXPECT_EQ(empty[0].Length(), 0);
    empty.FormTitle(1.0f, 0.001f, true, true);
    empty.FormTitle(1.0f, 0.001f, false, true);
    EXPECT_TRUE(empty.planetesimalsUsed().empty());
    empty.SpreadTitle(10.0f, 1.0f, 0.05f, false);
    for (const auto& p : Space::planetesimals) EXPECT_FALSE(p->IsAllocated());
}

TEST_F(TitleTest, ASpreadScattersEveryParticleSentAcrossFormationsAndSetsThemFree) {
    makeParticles(200);
    Title title({introWord({0, 0, 0}, "A")});
    title.FormTitle(0.5f, 0.0f, true, false);
    frames(10);
    // The first 40 are still allocated, so this picks 40 others and appends them. The spread has
    // to release both groups.
    title.FormTitle(0.5f, 0.0f, true, false);
    ASSERT_EQ(title.planetesimalsUsed().size(), 80u) << "the second formation adds on";
    frames(10);
    // A particle that went is skipped.
    world->remove(title.planetesimalsUsed()[5]->gameObject());
    frames(1);
    title.SpreadTitle(10.0f, 0.5f, 0.01f, false);
    frames(20);
    // Entries are dereferenced unchecked here, so the loop relies on the removed particle having
    // left the shared list.
    for (const auto& p : Space::planetesimals) EXPECT_FALSE(p->IsAllocated());
    EXPECT_FALSE(title.planetesimalsUsed()[5]);
}

}  // namespace
