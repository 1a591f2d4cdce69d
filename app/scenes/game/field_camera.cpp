/*
 * Creates the main camera, set 10 units along z from the field's plane, with its view height taken
 * from the layout so that it follows changes there.
 */
#include "app/scenes/game/field_camera.h"

#include "app/scenes/game/game_layout.h"
#include "platform/core/game_object.h"

namespace app {

platform::Camera& addFieldCamera(platform::World& world) {
    platform::GameObject& o = world.createObject("Main Camera");
    o.transform().setPosition({0.0f, 0.0f, 10.0f});
    auto& camera = o.addComponent<platform::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = layout::kCameraHalfHeight;
    camera.backgroundColor = kFieldBackground;
    camera.fillWindow = true;
    return camera;
}

}  // namespace app
