/*
 * Translates pad buttons and axes to names and back, each through a table indexed by the enum's
 * value.
 */
#include "platform/input/pad.h"

#include <array>

#include "platform/input/detail/names.h"

namespace platform {

namespace {

// The order must follow PadButton: a name in the wrong place would mislabel the button and make
// scripts press another one.
constexpr std::array<std::string_view, static_cast<std::size_t>(PadButton::Count)> kButtonNames = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DpadUp",
    "DpadDown",
    "DpadLeft",
    "DpadRight",
};

constexpr std::array<std::string_view, static_cast<std::size_t>(PadAxis::Count)> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};

template <class Names, class Enum>
std::string_view nameOf(const Names& names, Enum e) {
    const auto i = static_cast<std::size_t>(e);
    // A value past the table, such as PadButton::Count, gives an empty name, where keyName would
    // fall back to "Unknown".
    return i < names.size() ? names[i] : std::string_view();
}

}  // namespace

std::string_view padButtonName(PadButton button) {
    return nameOf(kButtonNames, button);
}
std::optional<PadButton> padButtonFromName(std::string_view name) {
    return detail::fromName<PadButton>(kButtonNames, name);
}

std::string_view padAxisName(PadAxis axis) {
    return nameOf(kAxisNames, axis);
}
std::optional<PadAxis> padAxisFromName(std::string_view name) {
    return detail::fromName<PadAxis>(kAxisNames, name);
}

}  // namespace platform
