#include "platform/input/detail/sdl_events.h"

#include <SDL.h>

#include <algorithm>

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
        // The Android back button stands for Escape, as on a keyboard.
        case SDLK_AC_BACK:
            return Key::Escape;
        default:
            return Key::Unknown;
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

}  // namespace

bool SdlEvents::available() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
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
                ie.key = keyOf(e.key.keysym.sym);
                if (ie.key == Key::Unknown) continue;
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
            default:
                continue;
        }
        out.push_back(std::move(ie));
    }
}

}  // namespace platform::detail
