/*
 * Keeps one EditorSession across scene loads, found by searching the world and made on first
 * demand. Destroying it while the program is ending writes the open level to disk; ending it on
 * the way to the menu saves nothing here.
 */
#include "app/scenes/editor/editor_session.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/process_guard.h"

namespace app {

void EditorSession::onDestroy() {
    if (!world().quitRequested() && !platform::ProcessGuard::stopRequested()) return;
    // A file the reader refused stays as it is (nothing can be open over it).
    if (!loadError.empty() || !edit || editing < 0 || editing >= static_cast<int>(levels.size()))
        return;
    editor::MyLevel& level = levels[static_cast<std::size_t>(editing)];
    std::string name = editor::cleanLevelName(editName);
    // A name with nothing left after cleaning falls back to the default for its index, so the
    // level is not saved nameless.
    level.name = name.empty() ? editor::defaultLevelName(editing) : std::move(name);
    level.grid = edit->grid();
    std::string error;
    if (!editor::saveMyLevels(world().dataFolder(), levels, error))
        platform::log::warning("MY LEVELS not saved at the end: " + error);
}

EditorSession* findEditorSession(const platform::World& world) {
    const auto found = world.findActiveComponents<EditorSession>();
    return found.empty() ? nullptr : found.front();
}

EditorSession& editorSession(platform::World& world) {
    if (EditorSession* session = findEditorSession(world)) return *session;
    platform::GameObject& o = world.createObject("EditorSession");
    // Without this, loading the game's scene for a test-play would destroy the session and its
    // undo history.
    o.keepAcrossSceneLoads();
    return o.addComponent<EditorSession>();
}

void endEditorSession(platform::World& world) {
    if (EditorSession* session = findEditorSession(world)) world.remove(session->gameObject());
}

}  // namespace app
