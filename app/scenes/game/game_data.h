#pragma once
// The game's text resources: the packaged ones, and a level file from disk
// standing in for the packaged "levels" (--levels FILE).

#include <string>

#include "platform/core/resources.h"

namespace app {

// Adds the packaged texts, then, when `levelsFile` is not empty, reads and
// checks that file and puts it in place of "levels". On failure returns false
// and `error` names the file, the line and the reason
// ("my-levels.txt:12: the row has 13 fields, more than 12").
[[nodiscard]] bool loadGameData(platform::Resources& resources, const std::string& levelsFile,
                                std::string& error);

}  // namespace app
