/*
 * Translates keys to names and back through one table indexed by the enum's value, so both
 * directions agree.
 */
#include "platform/input/key.h"

#include <array>

#include "platform/input/detail/names.h"

namespace platform {

namespace {

// The order must follow enum Key entry by entry: "Escape" stands at index 1 because Key::Escape is
// 1. Too many names fail to compile, but one too few compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "Unknown",   "Escape",     "Enter",    "Space",     "Backspace", "Tab",      "Delete", "Insert",
    "Home",      "End",        "PageUp",   "PageDown",  "Left",      "Right",    "Up",     "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt",   "RightAlt", "A",      "B",
    "C",         "D",          "E",        "F",         "G",         "H",        "I",      "J",
    "K",         "L",          "M",        "N",         "O",         "P",        "Q",      "R",
    "S",         "T",          "U",        "V",         "W",         "X",        "Y",      "Z",
    "Num0",      "Num1",       "Num2",     "Num3",      "Num4",      "Num5",     "Num6",   "Num7",
    "Num8",      "Num9",       "F1",       "F2",        "F3",        "F4",       "F5",     "F6",
    "F7",        "F8",         "F9",       "F10",       "F11",       "F12",      "Other",
};

}  // namespace

std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // A value outside the table, such as Key::Count, reads as "Unknown". A negative one is caught
    // too, as the cast makes it huge.
    return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<Key> keyFromName(std::string_view name) {
    return detail::fromName<Key>(kNames, name, 1);  // "Unknown" names no key
}

}  // namespace platform
