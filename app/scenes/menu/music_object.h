#pragma once
// The music: one object tagged "Music" that plays the playlist and survives
// every scene load (a later copy removes itself, so the music never restarts).
// It keeps the title, time and mute state in labels of its own, which are
// drawn by whatever sound panel shows them (see sound_panel.h).

#include "frontend/audio_manager.h"
#include "platform/core/world.h"

namespace app {

frontend::AudioManager& buildMusicObject(platform::World& world);

// The live player (the kept one), or null before the menu has been reached.
[[nodiscard]] frontend::AudioManager* livePlayer(const platform::World& world);

}  // namespace app
