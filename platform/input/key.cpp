#include "platform/input/key.h"

#include <array>
#include <cctype>

namespace platform {

namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "Unknown",   "Escape",     "Enter",    "Space",     "Backspace", "Tab",      "Delete", "Insert",
    "Home",      "End",        "PageUp",   "PageDown",  "Left",      "Right",    "Up",     "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt",   "RightAlt", "A",      "B",
    "C",         "D",          "E",        "F",         "G",         "H",        "I",      "J",
    "K",         "L",          "M",        "N",         "O",         "P",        "Q",      "R",
    "S",         "T",          "U",        "V",         "W",         "X",        "Y",      "Z",
    "Num0",      "Num1",       "Num2",     "Num3",      "Num4",      "Num5",     "Num6",   "Num7",
    "Num8",      "Num9",       "F1",       "F2",        "F3",        "F4",       "F5",     "F6",
    "F7",        "F8",         "F9",       "F10",       "F11",       "F12",
};

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (equalIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace platform
