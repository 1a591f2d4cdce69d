#pragma once
// What the web page (and its test) can read of the running game: the score,
// the best score, the active scene, the time scale (0 while paused), the
// high-score rows, the drawing resolution and where a button or field is,
// as functions exported to JavaScript.

#include "platform/core/world.h"

namespace app::web {

// The world the exported functions read from; null when none runs.
void attachWorld(platform::World* world);

}  // namespace app::web
