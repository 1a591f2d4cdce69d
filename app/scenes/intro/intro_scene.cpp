#include "app/scenes/intro/intro_scene.h"

#include "frontend/scene_flow.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/ui/canvas.h"
#include "platform/render/ui/rect_transform.h"
#include "platform/render/ui/text_label.h"

namespace app {
namespace {

using platform::GameObject;

platform::TextLabel& centredLabel(platform::World& world, GameObject& canvas, const char* name,
                                  const char* text, float y, float height, float fontSize,
                                  platform::Rgba colour) {
    GameObject& o = world.createObject(name, &canvas);
    o.addComponent<platform::RectTransform>().place({0.5f, 0.5f}, {0.0f, y}, {1000.0f, height});
    return o.addComponent<platform::TextLabel>(text, fontSize, colour);
}

}  // namespace

void buildIntroScene(platform::World& world) {
    GameObject& camera = world.createObject("Main Camera");
    camera.transform().setPosition({0.0f, 0.0f, 10.0f});
    camera.addComponent<platform::Camera>().backgroundColor = {0.01f, 0.012f, 0.04f, 1.0f};

    GameObject& canvas = world.createObject("IntroCanvas");
    canvas.addComponent<platform::Canvas>();
    centredLabel(world, canvas, "Title", "BRIXOLAN", 120.0f, 240.0f, 200.0f,
                 {0.35f, 0.85f, 1.0f, 1.0f})
        .style = platform::FontStyle::Bold;
    centredLabel(world, canvas, "Prompt", "Press any key", -160.0f, 90.0f, 60.0f,
                 {0.85f, 0.93f, 1.0f, 0.8f});

    world.createObject("IntroToMenu").addComponent<frontend::introToMenu>();
}

}  // namespace app
