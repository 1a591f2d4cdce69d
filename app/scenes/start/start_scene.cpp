#include "app/scenes/start/start_scene.h"

#include <string>

#include "app/scenes/editor/editor_session.h"
#include "app/scenes/intro/intro_hint.h"
#include "app/scenes/menu/menu_style.h"
#include "game/names.h"
#include "platform/core/game_object.h"
#include "platform/core/settings_store.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace app {

namespace S = menu_style;
using platform::GameObject;

void StartOnRelease::onUpdate() {
    const platform::Input* input = world().module<platform::Input>();
    if (!input) return;
    const bool held = input->anyKeyOrButtonHeld();
    // On the release, not the press: the intro would take a press still
    // held in its first frame as the wish to skip it.
    if (held_ && !held) {
        // A link to a shared level goes to the level, not the title sequence.
        const EditorSession* session = findEditorSession(world());
        world().loadScene(session && !session->pendingCode.empty() ? game::scene::kEditor
                                                                   : game::scene::kIntro);
    }
    held_ = held;
}

void buildStartScene(platform::World& world) {
    GameObject& cameraObject = world.createObject("Main Camera");
    auto& camera = cameraObject.addComponent<platform::Camera>();
    camera.clear = platform::CameraClear::Color;
    camera.backgroundColor = {0.012f, 0.016f, 0.045f, 1.0f};  // the intro's night blue

    // Not tagged "Canvas": the kept canvas is the menu's.
    GameObject& canvas = world.createObject("StartCanvas");
    canvas.addComponent<platform::Canvas>();
    GameObject& root = world.createObject("StartScreen", &canvas);
    root.addComponent<platform::RectTransform>().stretch();

    auto& title = S::label(root, "Title", "BRIXOLAN", {0.5f, 0.5f}, {0.0f, 420.0f}, {1000, 200},
                           150.0f, S::kAccent);
    title.style = platform::FontStyle::Bold;
    auto& tap = S::label(root, "TapToStart", "TAP TO START", {0.5f, 0.5f}, {0.0f, 0.0f},
                         {1000, 120}, 84.0f, S::kText);
    tap.style = platform::FontStyle::Bold;
    auto& breathing = root.addComponent<IntroHint>();
    breathing.label = tap;
    breathing.delay = 0.0f;
    breathing.fadeIn = 0.4f;

    const auto best = world.settings().getInt("HighScores");
    S::label(root, "BestScore", "BEST SCORE " + std::to_string(best), {0.5f, 0.5f}, {0.0f, -300.0f},
             {1000, 90}, 60.0f, S::kWarm);

    world.createObject("StartOnRelease").addComponent<StartOnRelease>();
}

}  // namespace app
