/*
 * Translates SDL's codes for keys, pad buttons and axes into the engine's own, and scales raw axis
 * values. A key is looked up by its symbol first; the scan code matters just when that finds
 * nothing, to tell a key of the system from some other key. Codes to be ignored come back as
 * nullopt. No state is kept here.
 */
#include "platform/input/detail/sdl_codes.h"

#include <SDL.h>

#include <algorithm>

namespace platform::detail {

namespace {

// Goes by the symbol, which follows the keyboard layout, not by the key's place on the board.
// Key::Unknown means no match and is resolved by keyOfSdl.
Key keyOf(SDL_Keycode k) {
    // SDL's letter codes are consecutive, as in ASCII: SDLK_c is 2 past SDLK_a and gives Key::A +
    // 2, which is Key::C. This needs A to Z to stay together and in order in Key.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    // Needs Num0 to Num9 in sequence, with 0 first. The keypad's digits have codes of their own
    // and end up as Key::Other.
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    // F1 to F12 are consecutive in SDL as well as in Key. F13 and above fall through and become
    // Key::Other.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        // The keypad's Enter counts as the main one, so the two cannot be told apart later.
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_INSERT:
            return Key::Insert;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        case SDLK_RCTRL:
            return Key::RightCtrl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        // The Android back button (and what arrives as it) stands for
        // Escape, as on a keyboard: the one way Back reaches the game.
        case SDLK_AC_BACK:
            return Key::Escape;
        default:
            return Key::Unknown;
    }
}

// Keys of the system rather than of the game: the modifiers SDL has no Key
// for (the system key, AltGr's mode), lock keys, volume, media, power and
// application keys (scan codes from Left Ctrl on hold the modifiers, then
// the media and application keys).
bool systemKey(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_CAPSLOCK:
        case SDL_SCANCODE_NUMLOCKCLEAR:
        case SDL_SCANCODE_SCROLLLOCK:
        case SDL_SCANCODE_PRINTSCREEN:
        case SDL_SCANCODE_APPLICATION:
        case SDL_SCANCODE_POWER:
        case SDL_SCANCODE_MUTE:
        case SDL_SCANCODE_VOLUMEUP:
        case SDL_SCANCODE_VOLUMEDOWN:
            return true;
        default:
            // An unknown scan code counts as a system key, so an event that names no key at all is
            // dropped and not reported as Key::Other.
            return scancode == SDL_SCANCODE_UNKNOWN || scancode >= SDL_SCANCODE_LCTRL;
    }
}

}  // namespace

// The symbol has to be tried first: Left Ctrl's scan code lies in the range systemKey rejects, yet
// keyOf knows the key, so it is reported. A comma matches neither test and becomes Key::Other;
// Caps Lock gives nullopt.
std::optional<Key> keyOfSdl(std::int32_t sym, int scancode) {
    const Key key = keyOf(static_cast<SDL_Keycode>(sym));
    if (key != Key::Unknown) return key;
    if (systemKey(scancode)) return std::nullopt;
    return Key::Other;
}

// Spelled out case by case, so PadButton's order need not follow SDL's. Buttons without a
// counterpart, such as paddles, give nullopt.
std::optional<PadButton> padButtonOfSdl(std::uint8_t b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// SDL's invalid and end-marker codes also land in the default and give nullopt.
std::optional<PadAxis> padAxisOfSdl(std::uint8_t a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

// SDL's sticks point y downwards; ours upwards, as screen positions do.
float padAxisValueOfSdl(PadAxis axis, std::int16_t raw) {
    // The raw range is lopsided, -32768 to 32767: the lowest value divides to just under -1 and is
    // clamped to -1, while 32767 gives exactly 1.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // With the sign turned, a stick pushed fully up, raw -32768, gives 1. The triggers and the x
    // axes keep their sign.
    return axis == PadAxis::LeftY || axis == PadAxis::RightY ? -v : v;
}

}  // namespace platform::detail
