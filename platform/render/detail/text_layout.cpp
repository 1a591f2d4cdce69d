/*
 * Turns a string into positioned glyphs and a bounding box inside a rectangle whose y grows
 * upwards. The text is decoded to code points and cut into paragraphs at newlines; each becomes
 * one line, or several when wrapping is on. Only then is a line holding right-to-left letters put
 * into drawing order, so wrapping works on the order typed and measuring and placing on the order
 * drawn. The helpers keep no state, and the font is reached only through its metrics.
 */
#include "platform/render/detail/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/detail/utf8.h"

namespace platform::detail {

namespace {

using Line = std::vector<char32_t>;

// Kerning is added between neighbours only, never after the last character. The glyph loop in
// layoutText advances its pen by the same sums, so the two must change together or centred and
// right-aligned lines drift.
float lineWidth(const Line& line, const FontMetrics& m) {
    float w = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        w += m.advance(line[i]);
        if (i + 1 < line.size()) w += m.kerning(line[i], line[i + 1]);
    }
    return w;
}

// Splits one paragraph into lines no wider than `width` where words allow.
void wrapParagraph(const Line& paragraph, const FontMetrics& m, float width,
                   std::vector<Line>& out) {
    Line line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        // The next word with the spaces before it.
        std::size_t j = i;
        while (j < paragraph.size() && paragraph[j] == U' ') ++j;
        while (j < paragraph.size() && paragraph[j] != U' ') ++j;
        Line candidate = line;
        candidate.insert(candidate.end(), paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                         paragraph.begin() + static_cast<std::ptrdiff_t>(j));
        // A word too wide for an empty line stays whole and overflows. With 10 units a character
        // and a width of 50, "aa bb cc" keeps "aa bb" at exactly 50, and " cc" would make 80, so
        // "cc" starts the next line.
        if (!line.empty() && lineWidth(candidate, m) > width) {
            out.push_back(line);
            line.clear();
            while (i < j && paragraph[i] == U' ') ++i;  // a wrapped line starts at its word
            line.insert(line.end(), paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                        paragraph.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
            line = std::move(candidate);
        }
        i = j;
    }
    // Runs for an empty paragraph too, so a blank line keeps its height.
    out.push_back(line);
}

bool isRightToLeft(char32_t c) {
    // These ranges also hold the marks of their scripts, so a character can be both right-to-left
    // and combining.
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
           (c >= 0x1E800 && c <= 0x1EFFF);
}

// Spaces and punctuation take the direction of the letters around them.
bool isNeutral(char32_t c) {
    return (c < 0x80 && !(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'Z') &&
            !(c >= 'a' && c <= 'z')) ||
           (c >= 0x2000 && c <= 0x206F);
}

// Marks that sit on the character before them.
bool isCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF ||
           c == 0x05C1 || c == 0x05C2 || c == 0x05C4 || c == 0x05C5 || c == 0x05C7 ||
           (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06ED && c != 0x06DD && c != 0x06DE && c != 0x06E5 &&
            c != 0x06E6 && c != 0x06E9);
}

// Needed because a reversed run swaps the sides of a bracket pair: the opening one, now drawn on
// the right, must show the closing shape.
char32_t mirrored(char32_t c) {
    switch (c) {
        case U'(':
            return U')';
        case U')':
            return U'(';
        case U'[':
            return U']';
        case U']':
            return U'[';
        case U'{':
            return U'}';
        case U'}':
            return U'{';
        case U'<':
            return U'>';
        case U'>':
            return U'<';
        default:
            return c;
    }
}

// The order in which a line's characters are drawn from left to right: a
// run of right-to-left letters (with the spaces and punctuation between
// them) turns round, each letter keeping its marks after it; the rest of
// the line, numbers among it, stays in the order typed.
Line visualOrder(const Line& line) {
    Line out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        if (!isRightToLeft(line[i])) {
            out.push_back(line[i++]);
            continue;
        }
        // The run ends after its last right-to-left letter (and its marks).
        std::size_t end = i, j = i;
        while (j < line.size() &&
               (isRightToLeft(line[j]) || isNeutral(line[j]) || isCombining(line[j]))) {
            // Neutrals move j on but not end, so spaces after the last letter stay outside the
            // run. A mark extends the run only when it directly follows it.
            if (isRightToLeft(line[j]) || (isCombining(line[j]) && end == j)) end = j + 1;
            ++j;
        }
        std::vector<Line> clusters;
        for (std::size_t k = i; k < end; ++k) {
            // A mark joins the cluster before it, so reversing the clusters leaves it behind its
            // letter.
            if (clusters.empty() || !isCombining(line[k])) clusters.emplace_back();
            clusters.back().push_back(mirrored(line[k]));
        }
        for (auto c = clusters.rbegin(); c != clusters.rend(); ++c)
            out.insert(out.end(), c->begin(), c->end());
        // Resumes at end, not j, so the neutrals scanned past the run are copied in the order
        // typed.
        i = end;
    }
    return out;
}

}  // namespace

TextLayout layoutText(std::string_view text, const FontMetrics& metrics, const UiRect& rect,
                      TextAlign align, bool wrap) {
    std::vector<Line> lines;
    Line paragraph;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = nextCodePoint(text, i);
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            if (wrap)
                wrapParagraph(paragraph, metrics, rect.width, lines);
            else
                lines.push_back(paragraph);
            paragraph.clear();
            continue;
        }
        paragraph.push_back(cp == U'\t' ? U' ' : cp);
    }
    // The last paragraph has no newline to close it. This also leaves at least one line for empty
    // text, which keeps lines.size() - 1 below from wrapping round.
    if (wrap)
        wrapParagraph(paragraph, metrics, rect.width, lines);
    else
        lines.push_back(paragraph);

    TextLayout out;
    out.lines = static_cast<int>(lines.size());
    const float lh = metrics.lineHeight();
    // Reaches from the first line's ascent to the last baseline plus descent, which counts as
    // negative below the baseline.
    const float blockHeight = (lines.size() - 1) * lh + (metrics.ascent() - metrics.descent());
    const int col = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(align) / 3;  // 0 top, 1 middle, 2 bottom
    float top = rect.y + rect.height;
    // A block 40 high in a rectangle from 0 to 100 gets its top at 70 and its bottom at 30.
    if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (row == 2) top = rect.y + blockHeight;

    float minX = rect.x + rect.width, maxX = rect.x;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        Line reordered;
        const bool mixed = std::any_of(lines[li].begin(), lines[li].end(), isRightToLeft);
        if (mixed) reordered = visualOrder(lines[li]);
        const Line& line = mixed ? reordered : lines[li];
        // Measured after reordering, since kerning depends on which characters end up side by
        // side.
        const float w = lineWidth(line, metrics);
        float x = rect.x;
        if (col == 1) x = rect.x + (rect.width - w) * 0.5f;
        if (col == 2) x = rect.x + rect.width - w;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + w);
        const float baseline = top - metrics.ascent() - static_cast<float>(li) * lh;
        for (std::size_t k = 0; k < line.size(); ++k) {
            // Spaces yield no glyph but still move the pen.
            if (line[k] != U' ') out.glyphs.push_back({line[k], x, baseline});
            x += metrics.advance(line[k]);
            if (k + 1 < line.size()) x += metrics.kerning(line[k], line[k + 1]);
        }
    }
    if (maxX < minX) minX = maxX = rect.x;
    out.box = {minX, top - blockHeight, maxX - minX, blockHeight};
    return out;
}

}  // namespace platform::detail
