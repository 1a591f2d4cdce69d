/*
 * Keeps the steering choice as an integer in the settings store and copies it into a paddle's
 * steering mode.
 */
#include "app/scenes/menu/controls_choice.h"

#include "platform/core/settings_store.h"
#include "play/paddle.h"

namespace app {

namespace {

constexpr const char* kKey = "Controls";  // 1: drag, else halves

}  // namespace

bool dragControls(platform::World& world) {
    return world.settings().getInt(kKey) == 1;
}

void setDragControls(platform::World& world, bool drag) {
    (void)world.settings().setInt(kKey, drag ? 1 : 0);  // a refused write is logged by the store
    // Comes after the write because applyControls reads the choice back from the store. Without a
    // paddle the stored choice waits for the next applyControls call.
    if (play::Paddle* paddle = play::Paddle::Instance()) applyControls(world, *paddle);
}

void applyControls(platform::World& world, play::Paddle& paddle) {
    paddle.steering =
        dragControls(world) ? play::Paddle::Steering::Drag : play::Paddle::Steering::Halves;
}

std::string controlsCaption(bool drag) {
    return drag ? "CONTROLS: DRAG" : "CONTROLS: HALVES";
}

}  // namespace app
