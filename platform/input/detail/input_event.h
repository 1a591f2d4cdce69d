#pragma once
// Private to the input module: one change of input, from SDL, injection or a script.

#include <string>

#include "platform/core/math.h"
#include "platform/input/key.h"
#include "platform/input/pad.h"

namespace platform::detail {

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        PointerMove,
        PointerDown,
        PointerUp,
        OtherButtonDown,  // mouse buttons other than the left one
        OtherButtonUp,
        Wheel,  // the mouse wheel turned `value` notches (positive: away from the user)
        KeyDown,
        KeyUp,
        Text,
        FocusLost,  // the window lost the focus, was minimised or hidden
        Quit,
        PadConnected,  // pad `id` was plugged in (or was there at the start)
        PadDisconnected,
        PadButtonDown,
        PadButtonUp,
        PadAxisMotion  // `padAxis` of pad `id` is now at `value`
    };
    Kind kind = Kind::Quit;
    int id = 0;
    Vec2 position{0.0f};
    Key key = Key::Unknown;
    PadButton padButton = PadButton::A;
    PadAxis padAxis = PadAxis::LeftX;
    float value = 0.0f;
    std::string text;
    // A mouse event that SDL made from a finger: it moves the pointer but the
    // finger itself is already a touch.
    bool fromTouch = false;
};

}  // namespace platform::detail
