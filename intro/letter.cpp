/*
 * Holds the intro's dot font and turns one character into a grid of filled and empty slots. The
 * constructor looks its character up in the table, copies the pattern into booleans and counts the
 * dots on the way, so the count always matches the grid.
 */
#include "intro/letter.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace intro {

const std::map<char, Letter::Glyph>& Letter::alphabet() {
    // Built once, on the first call. The rows are views of string literals, which live as long as
    // the program. Each row must be five characters long, because the constructor indexes all five
    // columns without checking the length.
    static const std::map<char, Glyph> glyphs = {
        {'A', {"  0  ", " 0 0 ", " 000 ", "0   0", "0   0"}},
        {'B', {"0000 ", "0   0", "0000 ", "0   0", "0000 "}},
        {'C', {" 0000", "0    ", "0    ", "0    ", " 0000"}},
        {'D', {"0000 ", "0   0", "0   0", "0   0", "0000 "}},
        {'E', {"00000", "0    ", "0000 ", "0    ", "00000"}},
        {'F', {"00000", "0    ", "0000 ", "0    ", "0    "}},
        {'G', {"00000", "0    ", "0  00", "0   0", "00000"}},
        {'H', {"0   0", "0   0", "00000", "0   0", "0   0"}},
        {'I', {"00000", "  0  ", "  0  ", "  0  ", "00000"}},
        {'J', {"00000", "  0  ", "  0  ", "  0  ", "00   "}},
        {'K', {"0   0", "0  0 ", "000  ", "0  0 ", "0   0"}},
        {'L', {"0    ", "0    ", "0    ", "0    ", "00000"}},
        {'M', {"0   0", "00 00", "0 0 0", "0   0", "0   0"}},
        {'N', {"0   0", "00  0", "0 0 0", "0  00", "0   0"}},
        {'O', {" 000 ", "0   0", "0   0", "0   0", " 000 "}},
        {'P', {"0000 ", "0   0", "0000 ", "0    ", "0    "}},
        {'Q', {" 000 ", "0   0", "0 0 0", "0  00", " 0000"}},
        {'R', {"0000 ", "0   0", "0000 ", "0  0 ", "0   0"}},
        {'S', {" 0000", "0    ", " 000 ", "    0", "0000 "}},
        {'T', {"00000", "  0  ", "  0  ", "  0  ", "  0  "}},
        {'U', {"0   0", "0   0", "0   0", "0   0", " 000 "}},
        {'V', {"0   0", "0   0", " 0 0 ", " 0 0 ", "  0  "}},
        {'W', {"0   0", "0   0", "0 0 0", "00 00", "0   0"}},
        {'X', {"0   0", " 0 0 ", "  0  ", " 0 0 ", "0   0"}},
        {'Y', {"0   0", " 0 0 ", "  0  ", "  0  ", "  0  "}},
        {'Z', {"00000", "   0 ", "  0  ", " 0   ", "00000"}},
        {' ', {"     ", "     ", "     ", "     ", "     "}},
    };
    return glyphs;
}

Letter::Letter(char letter) {
    // The lookup is exact, so a lower-case 'a' throws just as a digit does.
    const auto found = alphabet().find(letter);
    if (found == alphabet().end())
        throw std::out_of_range(std::string("no glyph for the character '") + letter + "'");
    const Glyph& glyph = found->second;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Anything but white space counts as a dot. The cast is needed because isspace is
            // undefined for negative char values.
            const bool dot = !std::isspace(static_cast<unsigned char>(glyph[r][c]));
            slots[r][c] = dot;
            // For 'L' this gives four rows of one dot and a last row of five, 9 in all; the space
            // character gives 0.
            if (dot) ++occupiedSlotsCount;
        }
    }
}

}  // namespace intro
