#include "app/scenes/game/game_data.h"

#include "assets/packaged_texts.h"
#include "game/level_file.h"
#include "platform/core/log.h"
#include "platform/core/files.h"

namespace app {

bool loadGameData(platform::Resources& resources, const std::string& levelsFile,
                  std::string& error) {
    assets::addPackagedTexts(resources);
    if (levelsFile.empty()) return true;

    const auto text = platform::readTextFile(levelsFile, platform::kTextFileLimit, error);
    if (!text) return false;
    const game::LevelFileResult parsed = game::parseLevelFile(*text);
    if (!parsed.ok()) {
        error = game::describe(*parsed.error, levelsFile);
        return false;
    }
    for (const auto& warning : parsed.warnings)
        platform::log::warning(game::describe(warning, levelsFile));
    resources.addText("levels", *text);
    return true;
}

}  // namespace app
