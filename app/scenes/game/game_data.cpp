#include "app/scenes/game/game_data.h"

#include <fstream>
#include <sstream>

#include "assets/packaged_texts.h"
#include "game/level_file.h"

namespace app {

bool loadGameData(platform::Resources& resources, const std::string& levelsFile,
                  std::string& error) {
    assets::addPackagedTexts(resources);
    if (levelsFile.empty()) return true;

    std::ifstream in(levelsFile, std::ios::binary);
    if (!in) {
        error = levelsFile + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const game::LevelFileResult parsed = game::parseLevelFile(text.str());
    if (!parsed.ok()) {
        error = game::describe(*parsed.error, levelsFile);
        return false;
    }
    resources.addText("levels", text.str());
    return true;
}

}  // namespace app
