#pragma once
// One character of the intro's 5x5 dot font: which slots of its grid hold a
// dot. The font has the 26 capitals and the space.

#include <array>
#include <map>
#include <string_view>

namespace intro {

class Letter {
  public:
    static constexpr int kRows = 5;
    static constexpr int kColumns = 5;
    // Row strings from the top; "0" marks a dot, a space an empty slot.
    using Glyph = std::array<std::string_view, kRows>;
    // Indexed [row][column].
    using SlotGrid = std::array<std::array<bool, kColumns>, kRows>;

    // --- Design names: kept as the game's design spells them ---
    // The font: 'A' to 'Z' and ' '.
    static const std::map<char, Glyph>& alphabet();

    // Throws std::out_of_range for a character that the font lacks.
    explicit Letter(char letter);

    [[nodiscard]] const SlotGrid& Slots() const { return slots; }
    [[nodiscard]] int OccupiedSlotsCount() const { return occupiedSlotsCount; }
    // --- end of design names ---

    static bool HasGlyph(char letter) { return alphabet().contains(letter); }

  private:
    SlotGrid slots{};
    int occupiedSlotsCount = 0;
};

}  // namespace intro
