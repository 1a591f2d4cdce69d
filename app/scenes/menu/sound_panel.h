#pragma once
// The sound panel on the kept canvas: the music's title and time, buttons
// previous, play, stop, next and mute (the mute picture shows while muted),
// and the music volume. Built hidden; the kept canvas's settings switch shows
// and hides it, its Close button and Escape hide it again.
//
// The panel drives whichever music object lives (found by its tag when a
// button is pressed), so it works in every scene the kept canvas reaches,
// and shows the player's labels while it is open.

#include "platform/core/world.h"

namespace app {

// Builds the panel under `canvas` and returns its root (inactive).
platform::GameObject& buildSoundPanel(platform::World& world, platform::GameObject& canvas);

}  // namespace app
