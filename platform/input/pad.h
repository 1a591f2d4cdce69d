#pragma once
// Game controllers ("pads"): buttons and axes in the layout of an Xbox-style
// pad, whatever the pad's own labels, with their names (as used by input
// scripts).

#include <optional>
#include <string_view>

namespace platform {

enum class PadButton {
    A,  // bottom face button
    B,  // right face button
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count  // not a button: the number of entries
};

// Sticks run from -1 to 1, x rightwards and y upwards; triggers from 0 to 1.
enum class PadAxis {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count  // not an axis: the number of entries
};

// "A", "Start", "DpadLeft", ...
[[nodiscard]] std::string_view padButtonName(PadButton button);
// The button of a name, ignoring case; nullopt when unknown.
[[nodiscard]] std::optional<PadButton> padButtonFromName(std::string_view name);
// "LeftX", "RightTrigger", ...
[[nodiscard]] std::string_view padAxisName(PadAxis axis);
[[nodiscard]] std::optional<PadAxis> padAxisFromName(std::string_view name);

}  // namespace platform
