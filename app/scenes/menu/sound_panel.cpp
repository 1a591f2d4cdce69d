#include "app/scenes/menu/sound_panel.h"

#include "app/scenes/menu/kept_canvas.h"
#include "app/scenes/menu/menu_style.h"
#include "frontend/keyboard_focus.h"
#include "platform/core/game_object.h"

namespace app {

namespace S = menu_style;

platform::GameObject& buildSoundPanel(platform::World& world, platform::GameObject& canvas) {
    platform::GameObject& root = S::panel(canvas, "SoundPanel", "SOUND", {900, 1100}, S::kAccent);
    platform::GameObject& box = S::boxOf(root);
    platform::World* w = &world;
    S::button(box, "CloseButton", "CLOSE", {0.5f, 0.0f}, {0.0f, 130.0f}, S::kAccent,
              [w] { toggleSoundPanel(*w); });
    auto& keys = root.addComponent<frontend::KeyboardFocus>();
    keys.priority = 2;  // over the menu's panels and the pause panel
    keys.onBack = [w] { toggleSoundPanel(*w); };
    return root;
}

}  // namespace app
