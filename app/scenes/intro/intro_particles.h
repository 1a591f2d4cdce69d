#pragma once
// What the intro draws in its space: the planetesimal every title is made
// of, and a far shell of faint stars that a Rotator slowly turns.

#include "platform/core/game_object.h"
#include "platform/core/template.h"
#include "platform/core/world.h"

namespace app {

// A small glowing point with a 3D body that only the intro's own pulls move
// (no platform gravity, a little drag so the swirls settle), and the
// Gravity, Mover and Planetesimal of the choreography.
[[nodiscard]] platform::Template planetesimalTemplate();

// A root object carrying `count` dim points spread over a shell around the
// origin (radius 500 to 900, outside every title and the galaxy), placed by
// a fixed seed so every visit looks the same.
platform::GameObject& addStarShell(platform::World& world, int count);

}  // namespace app
