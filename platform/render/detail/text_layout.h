#pragma once
// Line breaking and alignment of text, independent of how glyphs are drawn.
// Coordinates are y-up; a rectangle's y is its bottom.

#include <string_view>
#include <vector>

#include "platform/render/ui_painter.h"

namespace platform::detail {

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    [[nodiscard]] virtual float advance(char32_t cp) const = 0;
    [[nodiscard]] virtual float kerning(char32_t /*left*/, char32_t /*right*/) const {
        return 0.0f;
    }
    [[nodiscard]] virtual float ascent() const = 0;      // above the baseline, > 0
    [[nodiscard]] virtual float descent() const = 0;     // below the baseline, < 0
    [[nodiscard]] virtual float lineHeight() const = 0;  // baseline to baseline
};

struct PlacedGlyph {
    char32_t cp;
    float x;         // pen position on the baseline
    float baseline;  // y of the baseline
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    UiRect box;  // the lines' advance box
    int lines = 0;
};

// Lays `text` out in `rect`: "\n" breaks lines; with `wrap`, lines also break
// between words that would pass the rectangle's width (a single word wider
// than the rectangle keeps its own line). Spaces are not placed as glyphs.
// Runs of right-to-left letters (Hebrew, Arabic) are placed from right to
// left, the rest of a line from left to right; glyphs come in the order
// they are drawn, left to right.
[[nodiscard]] TextLayout layoutText(std::string_view text, const FontMetrics& metrics,
                                    const UiRect& rect, TextAlign align, bool wrap);

}  // namespace platform::detail
