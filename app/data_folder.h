#pragma once
// The user's data folder for one run: the log file and the settings store.

#include <filesystem>

#include "platform/core/world.h"

namespace app {

// Creates `folder`, attaches its log file when `logToFile` (windowed runs),
// then opens the settings store there for `world`: the log comes first so
// that what the store reports at open reaches the log file too.
void openDataFolder(platform::World& world, const std::filesystem::path& folder, bool logToFile);

}  // namespace app
