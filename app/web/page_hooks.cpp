#include "app/web/page_hooks.h"

#include <emscripten.h>

#include <string>

#include "app/scenes/menu/resolution_choice.h"
#include "app/web/stored_merge.h"
#include "game/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/settings_store.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_element.h"

namespace app::web {
namespace {

// The browser calls these plain functions; they find the program's one world here.
platform::World* attached = nullptr;

}  // namespace

void attachWorld(platform::World* world) {
    attached = world;
}

}  // namespace app::web

extern "C" {

EMSCRIPTEN_KEEPALIVE int brixolan_score() {
    return game::UIManager::GlobalScore;
}

EMSCRIPTEN_KEEPALIVE int brixolan_best_score() {
    using app::web::attached;
    return attached ? static_cast<int>(attached->settings().getInt("HighScores")) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* brixolan_scene() {
    using app::web::attached;
    return attached ? attached->activeScene().name.c_str() : "";
}

EMSCRIPTEN_KEEPALIVE float brixolan_time_scale() {
    using app::web::attached;
    return attached ? attached->clock().timeScale() : 1.0f;
}

EMSCRIPTEN_KEEPALIVE const char* brixolan_high_score_name(int row) {
    using app::web::attached;
    static std::string name;
    name = attached ? attached->settings().getString("HiScoreNames" + std::to_string(row)) : "";
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE int brixolan_high_score_value(int row) {
    using app::web::attached;
    return attached ? static_cast<int>(
                          attached->settings().getInt("HiScoreValues" + std::to_string(row)))
                    : 0;
}

// "x y width height" of the active user-interface element on the object of
// this name, from the screen's top-left corner, as shares of the screen's
// width and height (which hold while the canvas changes its drawing
// resolution); empty when none.
EMSCRIPTEN_KEEPALIVE const char* brixolan_element_box(const char* objectName) {
    using app::web::attached;
    static std::string box;
    box.clear();
    const platform::GameObject* object =
        attached ? attached->findActiveByName(objectName) : nullptr;
    const auto* element = object ? object->getComponent<platform::UiElement>() : nullptr;
    if (!element || !element->canvas()) return box.c_str();
    const platform::UiRect r = element->rect();
    const platform::Vec2 low = element->canvas()->canvasToScreen(r.min());
    const platform::Vec2 high = element->canvas()->canvasToScreen({r.x + r.width, r.y + r.height});
    const auto width = static_cast<float>(attached->screen().width);
    const auto height = static_cast<float>(attached->screen().height);
    box = std::to_string(low.x / width) + " " + std::to_string(1.0f - high.y / height) + " " +
          std::to_string((high.x - low.x) / width) + " " +
          std::to_string((high.y - low.y) / height);
    return box.c_str();
}

// The Settings panel's caption of the drawing resolution: what is chosen
// and, when the page chooses, what is in force.
EMSCRIPTEN_KEEPALIVE const char* brixolan_resolution() {
    using app::web::attached;
    static std::string caption;
    caption = attached ? app::resolutionCaption(*attached) : "";
    return caption.c_str();
}

// Glyphs drawn in the last frame for characters that no font has.
EMSCRIPTEN_KEEPALIVE int brixolan_replacement_glyphs() {
    using app::web::attached;
    const auto* renderer = attached ? attached->module<platform::Renderer>() : nullptr;
    return renderer ? renderer->lastFrameStats().replacementGlyphs : 0;
}

// Brings the high-score table and best score of the settings file at `path`
// (the store as another tab of the page wrote it) into this tab's store: 1
// when merged, 0 when the file could not be read or the merge not stored.
EMSCRIPTEN_KEEPALIVE int brixolan_merge_stored(const char* path) {
    using app::web::attached;
    if (!attached || !path) return 0;
    const platform::SettingsStore other(path);
    if (other.file().empty()) return 0;  // not readable: nothing to merge
    return app::web::mergeStoredScores(attached->settings(), other) ? 1 : 0;
}

}  // extern "C"
