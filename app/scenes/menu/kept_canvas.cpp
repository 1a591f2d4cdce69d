/*
 * Builds the tagged canvas with its sound panel, and lets any scene reach the panel's switch by
 * searching the world for that tag.
 */
#include "app/scenes/menu/kept_canvas.h"

#include "app/scenes/menu/sound_panel.h"
#include "frontend/canvas_keeper.h"
#include "game/names.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace app {

platform::GameObject& buildKeptCanvas(platform::World& world) {
    platform::GameObject& canvas = world.createObject("KeptCanvas");
    canvas.setTag(game::tag::kCanvas);
    // Over the whole window, so that the sound panel dims all of it.
    auto& surface = canvas.addComponent<platform::Canvas>();
    surface.sortOrder = 10;
    surface.fitLetterbox = false;
    canvas.addComponent<frontend::DontDestroyTHIS>();
    auto& settings = canvas.addComponent<frontend::options>();
    settings.Soundmenu = &buildSoundPanel(world, canvas);
    return canvas;
}

frontend::options* keptSoundSwitch(const platform::World& world) {
    // Tagged objects without the switch are passed over, and the first one that has it is
    // returned.
    for (platform::GameObject* o : world.findActiveWithTag(game::tag::kCanvas))
        if (auto* s = o->getComponent<frontend::options>()) return s;
    return nullptr;
}

void toggleSoundPanel(const platform::World& world) {
    if (auto* s = keptSoundSwitch(world)) s->Settings();
}

// Settings() flips the panel, so it is called only while the panel shows; otherwise closing would
// open it.
void closeSoundPanel(const platform::World& world) {
    if (auto* s = keptSoundSwitch(world); s && s->showsSoundMenu()) s->Settings();
}

}  // namespace app
