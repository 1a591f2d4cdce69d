#pragma once
// Keyboard keys the engine reports, with their names (as used by input scripts).

#include <optional>
#include <string_view>

namespace platform {

enum class Key {
    Unknown,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // Any other key that acts as a key (punctuation, the keypad, ...): the
    // modifiers of the system key and the volume, media and lock keys are
    // not reported at all.
    Other,
    Count  // not a key: the number of entries
};

// "Escape", "Enter", "Space", "Left", "A", "Num0", "F11", ...
[[nodiscard]] std::string_view keyName(Key key);
// The key of a name, ignoring case ("escape", "F11", "a"); nullopt when unknown.
[[nodiscard]] std::optional<Key> keyFromName(std::string_view name);

}  // namespace platform
