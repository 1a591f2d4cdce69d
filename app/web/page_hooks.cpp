#include "app/web/page_hooks.h"

#include <emscripten.h>

#include "game/ui_manager.h"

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

}  // extern "C"
