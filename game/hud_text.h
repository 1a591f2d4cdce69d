#pragma once
// The texts of the in-game HUD.

#include <string>

namespace game::hud {

// Decimal with leading zeros up to five characters; longer numbers whole.
[[nodiscard]] std::string fiveDigits(int value);

std::string scoreLine(int score);         // "SCORE:00010"
std::string hiScoreLine(int hiScore);     // "Hi Score:00010"
std::string livesLine(int lives);         // "LIVES: 3"
std::string levelLine(int levelNumber);   // "Level:  1"
std::string targetLine(int hit, int of);  // "TARGET: 0 / 40"

}  // namespace game::hud
