#include "app/scenes/menu/high_score_panel.h"

#include "app/scenes/menu/menu_style.h"
#include "frontend/keyboard_focus.h"
#include "platform/core/game_object.h"

namespace app {

namespace S = menu_style;

platform::GameObject& buildHighScorePanel(platform::World&, platform::GameObject& canvas,
                                          std::function<void()> close) {
    platform::GameObject& root =
        S::panel(canvas, "HighScorePanel", "HIGH SCORES", {900, 1300}, S::kWarm);
    platform::GameObject& box = S::boxOf(root);
    S::button(box, "BackButton", "BACK", {0.5f, 0.0f}, {0.0f, 130.0f}, S::kWarm, close);
    auto& keys = root.addComponent<frontend::KeyboardFocus>();
    keys.priority = 1;
    keys.onBack = std::move(close);
    return root;
}

}  // namespace app
