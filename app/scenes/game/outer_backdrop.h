#pragma once
// The backdrop beyond the play field's walls, for windows wider or taller
// than the field: what a camera that fills the window shows around it.

#include "app/scenes/game/game_templates.h"
#include "platform/core/world.h"

namespace app {

// How far the backdrop and the side walls' drawing reach from the centre:
// beyond the view of the widest and the tallest window.
inline constexpr float kBackdropReach = 40.0f;

// A band on either side beyond the side walls, one above the top wall and
// one below the field, drawn behind everything else.
void addOuterBackdrop(platform::World& world, const GameLooks& looks);

}  // namespace app
