#pragma once
// The scene "Editor": the player's own levels. It opens on the "MY LEVELS"
// list (or, back from a test-play, on the level being edited), with the
// editor's grid laid out where the play field's bricks lie, drawn with the
// bricks' own looks.

#include "platform/core/world.h"

namespace app {

void buildEditorScene(platform::World& world);
// Starts making the scene's buttons and dialog boxes on worker threads.
void prepareEditorLooks(platform::World& world);

}  // namespace app
