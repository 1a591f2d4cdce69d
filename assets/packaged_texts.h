#pragma once
// The game's text resources ("levels"), packaged into the executable.

#include "platform/core/resources.h"

namespace assets {

// Adds every packaged text to `resources`, replacing texts of the same names.
void addPackagedTexts(platform::Resources& resources);

}  // namespace assets
