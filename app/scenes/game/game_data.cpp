/*
 * Registers the packaged texts first, so that a level file added afterwards under "levels" takes
 * the place of the packaged one.
 */
#include "app/scenes/game/game_data.h"

#include "assets/packaged_texts.h"
#include "game/level_file.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace app {

bool loadGameData(platform::Resources& resources, const std::string& levelsFile,
                  std::string& error) {
    assets::addPackagedTexts(resources);
    if (levelsFile.empty()) return true;

    const auto text = platform::readTextFile(levelsFile, platform::kTextFileLimit, error);
    if (!text) return false;
    game::LevelFile parsed;
    if (!game::parseLevelFile(*text, levelsFile, parsed, error)) return false;
    for (const auto& warning : parsed.warnings)
        platform::log::warning(game::describe(warning, levelsFile));
    // The parse above serves as a check; the raw text is what gets stored, and a file that fails
    // leaves the packaged levels standing.
    resources.addText("levels", *text);
    return true;
}

}  // namespace app
