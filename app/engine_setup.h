#pragma once
// Puts the engine modules into a world, as the command line asks.

#include <functional>
#include <string>

#include "app/options.h"
#include "platform/core/world.h"

namespace app {

// Adds input, physics, rendering and audio to `world`. On failure returns
// false with the reason in `error` (the program then exits with status 1).
[[nodiscard]] bool setUpEngine(platform::World& world, const Options& options, std::string& error);

// --record: a frame recorder on the loaded scene's main camera, recording
// from the next frame, with its (hidden unless --record-preview) preview in a
// corner. False with the reason in `error` when the scene has no camera or
// the output folder cannot be made. `failed` runs once if the recording later
// ends on a fault (already logged): a frame that cannot be read back, encoded
// or written.
[[nodiscard]] bool startRecording(platform::World& world, const Options& options,
                                  std::function<void()> failed, std::string& error);
// Ends the recording, if one runs, once every captured frame is written.
void finishRecording(platform::World& world);

}  // namespace app
