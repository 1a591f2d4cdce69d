#pragma once
// How a finger steers the paddle, a choice of the Settings panel kept in the
// settings store: "Halves" (the default: a finger on the left or right half
// sends the paddle that way) or "Drag" (the paddle follows the finger).

#include <string>

#include "platform/core/world.h"

namespace play {
class Paddle;
}

namespace app {

[[nodiscard]] bool dragControls(platform::World& world);
// Stores the choice and gives it to the live paddle, if a game runs.
void setDragControls(platform::World& world, bool drag);
// Gives the stored choice to a paddle (as the game scenes build it).
void applyControls(platform::World& world, play::Paddle& paddle);
// The caption of the choice's button.
[[nodiscard]] std::string controlsCaption(bool drag);

}  // namespace app
