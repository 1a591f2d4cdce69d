#pragma once
// The web page's drawing resolution, a choice of the Settings panel kept in
// the settings store: "Auto" (the default: every device pixel while the page
// keeps up with the display, else at most two device pixels per CSS pixel),
// "Balanced" (always at most two, text still crisp on a phone) or "Sharp"
// (every device pixel, however slow).

#include <string>

#include "platform/core/world.h"

namespace app {

enum class ResolutionChoice { Auto, Balanced, Sharp };

[[nodiscard]] ResolutionChoice resolutionChoice(platform::World& world);
// The choice after `choice` on the Settings panel's button.
[[nodiscard]] ResolutionChoice nextResolutionChoice(ResolutionChoice choice);
// Stores the choice and applies it.
void setResolutionChoice(platform::World& world, ResolutionChoice choice);
// Applies the stored choice (at start-up), setting up the page's resolution
// module when the world has none.
void applyResolution(platform::World& world);
// The caption of the choice's button: the choice and, for Auto, what is in force.
[[nodiscard]] std::string resolutionCaption(platform::World& world);

}  // namespace app
