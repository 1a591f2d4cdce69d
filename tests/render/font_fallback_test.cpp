// Characters the packaged font lacks: drawn from a fallback face, from one
// that arrives later, or as the replacement character when no face has them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/detail/font.h"
#include "platform/render/detail/font_files.h"

namespace platform {
namespace {

using detail::FallbackFonts;
using detail::FontFile;
using detail::FontSystem;
using detail::TextQuad;

// Gives one quad for each character drawn. Spaces give none, so the tests compare the size of the
// result with the number of other characters.
std::vector<TextQuad> lay(FontSystem& fonts, std::string_view text,
                          FontStyle style = FontStyle::Regular) {
    std::vector<TextQuad> quads;
    fonts.layout(text, 32, style, TextAlign::Left, false, {0, 0, 2000, 100}, quads);
    return quads;
}

long replacements(const std::vector<TextQuad>& quads) {
    return std::count_if(quads.begin(), quads.end(),
                         [](const TextQuad& q) { return q.replacement; });
}

// A fatal assertion returns from this helper but not from its caller, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop there as well.
void requireFonts(FontSystem& fonts) {
    ASSERT_TRUE(fonts.hasTrueType(FontStyle::Regular)) << "fonts-dejavu-core missing";
    ASSERT_FALSE(detail::findFallbackFonts().empty()) << "fonts-droid-fallback missing";
}

struct ScriptCase {
    const char* script;
    const char* text;
    // Counted in characters, not in UTF-8 bytes: "東京 李小龍" is 2 + 3 = 5.
    std::size_t glyphs;  // characters other than spaces
    // Already included in glyphs: "a🎮b" gives three quads, one of them a replacement.
    long replaced;       // of them, drawn as the replacement character
};

TEST(FontFallback, EveryCharacterAPackagedFontHasIsDrawnAndOnlyTheOthersAreReplaced) {
    FontSystem fonts;
    ASSERT_NO_FATAL_FAILURE(requireFonts(fonts));
    const ScriptCase cases[] = {
        {"latin accents", "Zoë Ñandú Łódź Ước", 15, 0},
        {"greek and cyrillic", "Ωμέγα Жанна", 10, 0},
        {"chinese", "東京 李小龍", 5, 0},
        {"japanese kana", "ひらがな カナ", 6, 0},
        {"hangul", "한국어", 3, 0},
        {"hebrew", "שלום", 4, 0},
        {"arabic", "سلام", 4, 0},
        {"emoji the font has", "😀☺", 2, 0},
        {"emoji no font has", "a🎮b", 3, 1},
        {"thai, in no font", "ไทย", 3, 3},
    };
    // One FontSystem serves both styles and every case, so the counts must also hold when glyphs
    // were met earlier in another text or style.
    for (const FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        for (const ScriptCase& c : cases) {
            const auto quads = lay(fonts, c.text, style);
            EXPECT_EQ(quads.size(), c.glyphs) << c.script;
            EXPECT_EQ(replacements(quads), c.replaced) << c.script;
        }
    }
    // The direct query has to agree with the layouts above: the ideograph was drawn from a face,
    // the game pad was replaced.
    EXPECT_TRUE(fonts.hasGlyph(U'東', FontStyle::Bold));
    EXPECT_FALSE(fonts.hasGlyph(U'🎮', FontStyle::Regular));
}

// The flag is what tells the two quads apart. U+FFFD written in the text is an ordinary glyph,
// while the emoji borrows the same picture and is marked as replaced.
TEST(FontFallback, ACharacterNoFaceHasLooksLikeTheReplacementCharacter) {
    FontSystem fonts;
    ASSERT_NO_FATAL_FAILURE(requireFonts(fonts));
    const auto missing = lay(fonts, "🎮");
    const auto replacement = lay(fonts, "\xEF\xBF\xBD");  // U+FFFD, which the font has
    ASSERT_EQ(missing.size(), 1u);
    ASSERT_EQ(replacement.size(), 1u);
    EXPECT_TRUE(missing[0].replacement);
    EXPECT_FALSE(replacement[0].replacement);
    // Equal texture corners and equal widths mean that both quads show the same glyph at the same
    // size.
    EXPECT_EQ(missing[0].u0, replacement[0].u0);
    EXPECT_EQ(missing[0].v0, replacement[0].v0);
    EXPECT_EQ(missing[0].x1 - missing[0].x0, replacement[0].x1 - replacement[0].x0);
    EXPECT_GT(missing[0].x1 - missing[0].x0, 8.0f);  // visible
}

// The web page's way: a face fetched while the text is already on screen.
TEST(FontFallback, AFaceOnItsWayLeavesTheCharacterOutUntilItArrivesThenDrawsIt) {
    const auto files = detail::findFallbackFonts();
    ASSERT_FALSE(files.empty()) << "fonts-droid-fallback missing";
    // State shared by the two callbacks below, which capture it by reference. It is declared
    // before the FontSystem and so outlives it.
    struct Page {
        int requests = 0;
        bool arrived = false;
        bool taken = false;
    } page;
    // Answers Pending until the face has arrived, then None: from then on the character can come
    // only from the file that the second callback hands over.
    FallbackFonts fallbacks{[&](char32_t, FontStyle) {
                                ++page.requests;
                                return page.arrived ? FallbackFonts::Answer::None
                                                    : FallbackFonts::Answer::Pending;
                            },
                            [&](FontFile& file) {
                                // Hands the face over a single time; taken makes each later call
                                // report that there is nothing new.
                                if (!page.arrived || page.taken) return false;
                                page.taken = true;
                                file.bytes = detail::readFontFile(files.front());
                                return true;
                            }};
    FontSystem fonts(std::move(fallbacks));
    ASSERT_TRUE(fonts.hasTrueType(FontStyle::Regular)) << "fonts-dejavu-core missing";

    // The two Latin letters are drawn in each frame and the ideograph gives no quad, hence 2 and
    // no replacements.
    for (int frame = 0; frame < 3; ++frame) {
        fonts.beginFrame();
        const auto quads = lay(fonts, "Li 東");
        EXPECT_EQ(quads.size(), 2u) << "the ideograph is left out, not replaced";
        EXPECT_EQ(replacements(quads), 0);
    }
    EXPECT_GE(page.requests, 3) << "asked again every frame while on its way";

    // Set between frames, so the next beginFrame and layout are the first to find the face there.
    page.arrived = true;
    fonts.beginFrame();
    const auto quads = lay(fonts, "Li 東");
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(replacements(quads), 0);
    // The count is kept after the face was taken in; laying out the same characters in another
    // order must not raise it.
    const int asked = page.requests;
    fonts.beginFrame();
    EXPECT_EQ(lay(fonts, "東 Li").size(), 3u);
    EXPECT_EQ(page.requests, asked) << "a face that came is asked for no more";
}

// None is a final answer, unlike Pending: two ideographs in each of three frames are six uses but
// a single request.
TEST(FontFallback, ACharacterNoFaceHasIsAskedForOnce) {
    int requests = 0;
    FontSystem fonts(FallbackFonts{[&](char32_t, FontStyle) {
                                       ++requests;
                                       return FallbackFonts::Answer::None;
                                   },
                                   [](FontFile&) { return false; }});
    ASSERT_TRUE(fonts.hasTrueType(FontStyle::Regular)) << "fonts-dejavu-core missing";
    for (int frame = 0; frame < 3; ++frame) {
        fonts.beginFrame();
        // The frame number makes each text different, so the single request cannot come from
        // repeating one unchanged text. The digit is drawn normally and leaves the count at 2.
        EXPECT_EQ(replacements(lay(fonts, "東東 " + std::to_string(frame))), 2);
    }
    EXPECT_EQ(requests, 1);
}

// No requireFonts here, as the test does without the files. Of the three characters "A" can be
// drawn; "é" and "東" are the two replaced.
TEST(FontFallback, WithoutFontFilesTheLineFontCountsEachCharacterItCannotDrawOnce) {
    FontSystem fonts(false);
    const auto quads = lay(fonts, "Aé東");
    EXPECT_EQ(replacements(quads), 2);
}

}  // namespace
}  // namespace platform
