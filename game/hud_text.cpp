/*
 * Builds the labelled number strings of the HUD; both score lines pad through fiveDigits, the
 * others print plain decimals.
 */
#include "game/hud_text.h"

#include <cstdio>

namespace game::hud {

std::string fiveDigits(int value) {
    // An int of 32 bits needs at most 12 bytes here, sign and terminator included.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%05d", value);
    return buffer;
}

std::string scoreLine(int score) {
    return "SCORE:" + fiveDigits(score);
}
std::string hiScoreLine(int hiScore) {
    return "Hi Score:" + fiveDigits(hiScore);
}
std::string livesLine(int lives) {
    return "LIVES: " + std::to_string(lives);
}
std::string levelLine(int levelNumber) {
    return "Level:  " + std::to_string(levelNumber);
}
std::string targetLine(int hit, int of) {
    return "TARGET: " + std::to_string(hit) + " / " + std::to_string(of);
}

}  // namespace game::hud
