#pragma once
// Private to the input module: everything the Input module reads, and how
// each input event changes it.

#include <vector>

#include "platform/input/detail/input_event.h"
#include "platform/input/detail/key_state.h"
#include "platform/input/detail/pad_state.h"
#include "platform/input/detail/pointer_state.h"
#include "platform/input/detail/script_queue.h"
#include "platform/input/detail/sdl_events.h"
#include "platform/input/detail/text_state.h"
#include "platform/input/input.h"

namespace platform::detail {

struct InputState {
    explicit InputState(Input::Source s) : source(s), text(s == Input::Source::SdlWhenAvailable) {}

    // Start of a frame: this frame's edges go.
    void beginFrame();
    void apply(World& world, const InputEvent& e);

    Input::Source source;
    SdlEvents sdl;
    KeyState keys;
    PadStates pads{keys};
    PointerState pointer;
    TextState text;
    InputDevice lastDevice = InputDevice::Touch;
    bool keyboardSteering = true;
    bool focusLost = false;
    std::vector<InputEvent> injected;
    ScriptQueue script;  // entries not applied yet
    std::vector<InputEvent> incoming;
};

}  // namespace platform::detail
