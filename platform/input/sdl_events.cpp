#include "platform/input/detail/sdl_events.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/detail/page_input.h"

namespace platform::detail {

namespace {

Key keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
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
            return scancode == SDL_SCANCODE_UNKNOWN || scancode >= SDL_SCANCODE_LCTRL;
    }
}

// Window coordinates (origin top-left) to screen pixels (origin bottom-left).
Vec2 mousePosition(const ScreenInfo& screen, Uint32 windowId, int x, int y) {
    int w = screen.width;
    int h = screen.height;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    const float sx = w > 0 ? static_cast<float>(screen.width) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(screen.height) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx,
            static_cast<float>(screen.height) - static_cast<float>(y) * sy};
}

Vec2 fingerPosition(const ScreenInfo& screen, float x, float y) {
    return {x * static_cast<float>(screen.width), (1.0f - y) * static_cast<float>(screen.height)};
}

std::optional<PadButton> padButtonOf(std::uint8_t b) {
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

std::optional<PadAxis> padAxisOf(std::uint8_t a) {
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
float padAxisValue(PadAxis axis, Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return axis == PadAxis::LeftY || axis == PadAxis::RightY ? -v : v;
}

}  // namespace

std::optional<Key> keyOfSdl(std::int32_t sym, int scancode) {
    const Key key = keyOf(static_cast<SDL_Keycode>(sym));
    if (key != Key::Unknown) return key;
    if (systemKey(scancode)) return std::nullopt;
    return Key::Other;
}

bool SdlEvents::available() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool SdlEvents::setClipboardText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlEvents::clipboardText() {
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string copy(text);
    SDL_free(text);
    return copy;
}

void SdlEvents::startTextInput() {
    if (available()) SDL_StartTextInput();
}

void SdlEvents::stopTextInput() {
    if (available()) SDL_StopTextInput();
    hidePageTextInput();
}

void SdlEvents::placeTextInput(Vec2 min, Vec2 size, std::string_view text, bool first) {
    if (available()) placePageTextInput(min, size, text, first);
}

SdlEvents::~SdlEvents() {
    // After SDL_Quit the pads are closed already.
    if (!padsStarted_ || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (const auto& [id, pad] : pads_)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlEvents::startPads() {
    if (padsStarted_) return;
    padsStarted_ = true;
    // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log::info(std::string("Game controllers unavailable: ") + SDL_GetError());
}

bool SdlEvents::openPad(int deviceIndex, int& id) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return false;
    id = static_cast<int>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
    for (const auto& p : pads_)
        if (p.first == id) {
            SDL_GameControllerClose(pad);  // opened twice: SDL counts the opens
            return false;
        }
    pads_.emplace_back(id, pad);
    return true;
}

bool SdlEvents::closePad(int id) {
    const auto it =
        std::find_if(pads_.begin(), pads_.end(), [id](const auto& p) { return p.first == id; });
    if (it == pads_.end()) return false;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    pads_.erase(it);
    return true;
}

int SdlEvents::fingerId(std::int64_t sdlFinger, bool allocate) {
    for (const auto& [finger, id] : fingers_)
        if (finger == sdlFinger) return id;
    if (!allocate) return -100;
    // The smallest id not in use, as touch screens number their fingers.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == id; }))
        ++id;
    fingers_.emplace_back(sdlFinger, id);
    return id;
}

void SdlEvents::releaseFinger(std::int64_t sdlFinger) {
    std::erase_if(fingers_, [&](const auto& f) { return f.first == sdlFinger; });
}

void SdlEvents::poll(const ScreenInfo& screen, Event<const void*>& raw,
                     std::vector<InputEvent>& out) {
    using K = InputEvent::Kind;
    startPads();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        raw.raise(&e);
        InputEvent ie;
        switch (e.type) {
            case SDL_QUIT:
                ie.kind = K::Quit;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST &&
                    e.window.event != SDL_WINDOWEVENT_MINIMIZED &&
                    e.window.event != SDL_WINDOWEVENT_HIDDEN)
                    continue;
                ie.kind = K::FocusLost;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                ie.kind = K::FocusLost;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) continue;
                ie.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
                if (const auto key = keyOfSdl(e.key.keysym.sym, e.key.keysym.scancode))
                    ie.key = *key;
                else
                    continue;
                break;
            case SDL_TEXTINPUT:
                ie.kind = K::Text;
                ie.text = e.text.text;
                break;
            case SDL_MOUSEMOTION:
                ie.kind = K::PointerMove;
                ie.position = mousePosition(screen, e.motion.windowID, e.motion.x, e.motion.y);
                ie.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (e.button.button == SDL_BUTTON_LEFT) {
                    ie.kind = down ? K::PointerDown : K::PointerUp;
                } else {
                    ie.kind = down ? K::OtherButtonDown : K::OtherButtonUp;
                    ie.id = e.button.button;
                }
                ie.position = mousePosition(screen, e.button.windowID, e.button.x, e.button.y);
                ie.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                break;
            }
            case SDL_FINGERDOWN:
                ie.kind = K::TouchDown;
                ie.id = fingerId(e.tfinger.fingerId, true);
                ie.position = fingerPosition(screen, e.tfinger.x, e.tfinger.y);
                break;
            case SDL_FINGERMOTION:
                ie.kind = K::TouchMove;
                ie.id = fingerId(e.tfinger.fingerId, false);
                ie.position = fingerPosition(screen, e.tfinger.x, e.tfinger.y);
                break;
            case SDL_FINGERUP:
                ie.kind = K::TouchUp;
                ie.id = fingerId(e.tfinger.fingerId, false);
                ie.position = fingerPosition(screen, e.tfinger.x, e.tfinger.y);
                releaseFinger(e.tfinger.fingerId);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (!openPad(e.cdevice.which, ie.id)) continue;
                ie.kind = K::PadConnected;
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (!closePad(e.cdevice.which)) continue;
                ie.kind = K::PadDisconnected;
                ie.id = e.cdevice.which;
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const auto button = padButtonOf(e.cbutton.button);
                if (!button) continue;
                ie.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? K::PadButtonDown : K::PadButtonUp;
                ie.padButton = *button;
                ie.id = e.cbutton.which;
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                const auto axis = padAxisOf(e.caxis.axis);
                if (!axis) continue;
                ie.kind = K::PadAxisMotion;
                ie.padAxis = *axis;
                ie.value = padAxisValue(*axis, e.caxis.value);
                ie.id = e.caxis.which;
                break;
            }
            default:
                continue;
        }
        out.push_back(std::move(ie));
    }
}

}  // namespace platform::detail
