#pragma once
// The scene "OwnLevels": the game scene on the player's own levels, as the
// editor's session asks for them (a test-play of the open level, or the
// whole list as a set). Its panels and pause lead back to the editor, a
// test-play keeps no best score, a set keeps its own, and neither enters the
// high-score table. A test-play that is won goes back to the editor after
// the same few seconds as a lost one.

#include "platform/core/world.h"

namespace app {

void buildOwnLevelsGame(platform::World& world);

}  // namespace app
