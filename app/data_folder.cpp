/*
 * Prepares the folder a run keeps its files in. Failing to create it or to attach the log is not
 * reported to the caller: the settings store is set up regardless.
 */
#include "app/data_folder.h"

#include <memory>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/settings_store.h"

namespace app {

void openDataFolder(platform::World& world, const std::filesystem::path& folder, bool logToFile) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (logToFile && !platform::log::attachFile(folder / "brixolan.log"))
        platform::log::warning("Cannot write the log file in " + folder.string());
    world.useSettings(std::make_unique<platform::SettingsStore>(folder / "settings.db"));
}

}  // namespace app
