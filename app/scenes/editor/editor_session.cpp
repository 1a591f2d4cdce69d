#include "app/scenes/editor/editor_session.h"

#include "platform/core/game_object.h"

namespace app {

EditorSession* findEditorSession(const platform::World& world) {
    const auto found = world.findActiveComponents<EditorSession>();
    return found.empty() ? nullptr : found.front();
}

EditorSession& editorSession(platform::World& world) {
    if (EditorSession* session = findEditorSession(world)) return *session;
    platform::GameObject& o = world.createObject("EditorSession");
    o.keepAcrossSceneLoads();
    return o.addComponent<EditorSession>();
}

void endEditorSession(platform::World& world) {
    if (EditorSession* session = findEditorSession(world)) world.remove(session->gameObject());
}

}  // namespace app
