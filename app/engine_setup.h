#pragma once
// Puts the engine modules into a world, as the command line asks.

#include <string>

#include "app/options.h"
#include "platform/core/world.h"

namespace app {

// Adds input, physics, rendering and audio to `world`. On failure returns
// false with the reason in `error` (the program then exits with status 1).
bool setUpEngine(platform::World& world, const Options& options, std::string& error);

}  // namespace app
