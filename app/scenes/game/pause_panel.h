#pragma once
// The game's pause: the pause controller, an on-screen pause button in the
// top right corner under the HUD bar, and the pause panel (Resume, Sound,
// Main menu, Quit) on a canvas of the game scene's own.

#include "frontend/pause_menu.h"
#include "platform/core/world.h"

namespace app {

// Main menu and Quit ask "Leave this game?" first unless `askBeforeLeaving`
// is false (a game whose score nobody keeps).
frontend::PauseMenu& buildPause(platform::World& world, const char* menuCaption = "MAIN MENU",
                                bool askBeforeLeaving = true);
// Starts making the pause button's and panel's boxes on worker threads.
void preparePauseLooks(platform::World& world);

}  // namespace app
