/*
 * Passes opening and closing to the world's Ui module, and takes visibility from Input rather than
 * from a handle's status.
 */
#include "platform/ui/on_screen_keyboard.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"

namespace platform {

OnScreenKeyboard OnScreenKeyboard::open(World& world, std::string text) {
    if (Ui* ui = world.module<Ui>()) return ui->openKeyboard(world, std::move(text));
    auto state = std::make_shared<State>();
    state->text = std::move(text);
    // Done from the start, with the initial text kept, so a caller polling the handle doesn't wait
    // forever.
    state->status = KeyboardStatus::Done;
    return OnScreenKeyboard(std::move(state));
}

void OnScreenKeyboard::close(World& world) {
    if (Ui* ui = world.module<Ui>()) ui->closeKeyboard(world);
}

bool OnScreenKeyboard::visible(World& world) {
    const Input* input = world.module<Input>();
    return input && input->textInputActive();
}

}  // namespace platform
