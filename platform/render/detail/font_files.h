#pragma once
// Where the fonts' files come from. Each style has its packaged face (DejaVu
// Sans), found among the system's font folders. Characters it lacks (CJK
// among them) come from fallback faces: on a desktop the fallback fonts
// found in those folders, read the first time a text needs one; on the web
// page, pieces of fonts that the page fetches when a text first needs a
// character one of them has.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/ui_painter.h"

namespace platform::detail {

// The first readable file among the usual system font folders for `style`,
// or empty. BRIXOLAN_FONT (a path) is tried first.
[[nodiscard]] std::string findSystemFont(FontStyle style);

// The readable fallback font files, in the order to consult them:
// BRIXOLAN_FALLBACK_FONT (a path) first, then Droid Sans Fallback
// (fonts-droid-fallback).
[[nodiscard]] std::vector<std::string> findFallbackFonts();

[[nodiscard]] std::vector<unsigned char> readFontFile(const std::string& path);

// A fallback face's file, read and ready to load.
struct FontFile {
    std::vector<unsigned char> bytes;
    FontStyle style = FontStyle::Regular;  // the style its glyphs are drawn in
};

// Where fallback faces come from.
struct FallbackFonts {
    enum class Answer : std::uint8_t {
        None,     // no file that may still come has the character
        Pending,  // a file that has it is on its way: ask again next frame
    };

    // Asked when no face loaded so far has a character. Files that may have
    // it are then handed out by `take`, at once or (Pending) in a later frame.
    std::function<Answer(char32_t cp, FontStyle style)> request;
    // The next file that became ready, in the order to consult them; false
    // when there is none.
    std::function<bool(FontFile& file)> take;

    // No fallback face ever comes.
    [[nodiscard]] static FallbackFonts none();
    // On a desktop the files of findFallbackFonts(), read at the first
    // request; on the web page the pieces the page fetches.
    [[nodiscard]] static FallbackFonts system();
};

}  // namespace platform::detail
