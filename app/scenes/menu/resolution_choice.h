#pragma once
// The web page's drawing resolution, a choice of the Settings panel kept in
// the settings store: "Balanced" (the default: at most two device pixels per
// CSS pixel, text still crisp on a phone) or "Sharp" (every device pixel).

#include <string>

#include "platform/core/world.h"

namespace app {

bool sharpResolution(platform::World& world);
// Stores the choice and applies it.
void setSharpResolution(platform::World& world, bool sharp);
// Applies the stored choice (at start-up).
void applyResolution(platform::World& world);
// The caption of the choice's button.
std::string resolutionCaption(bool sharp);

}  // namespace app
