/*
 * Empties SDL's event queue on each poll: an event is first raised raw for listeners, then
 * translated and, if it means something to the game, added to the output. translate picks a helper
 * by event type; the helper fills the InputEvent and returns whether to keep it. The open pads and
 * the table of finger ids last between polls, since later events refer to them. The clipboard and
 * text input calls are thin wrappers around SDL and the page's text element.
 */
#include "platform/input/detail/sdl_events.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/detail/page_input.h"
#include "platform/input/detail/sdl_codes.h"

namespace platform::detail {

namespace {

// Window coordinates (origin top-left) to screen pixels (origin bottom-left).
Vec2 mousePosition(const ScreenInfo& screen, Uint32 windowId, int x, int y) {
    // If the window cannot be found, the screen's own size stands in and the scale becomes 1.
    int w = screen.width;
    int h = screen.height;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    // A window's size can differ from its pixels on dense displays. With an 800x600 window on a
    // 1600x1200 screen the scale is 2, so the mouse at (100, 50) becomes (200, 1100). The test for
    // 0 avoids a division by zero.
    const float sx = w > 0 ? static_cast<float>(screen.width) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(screen.height) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx,
            static_cast<float>(screen.height) - static_cast<float>(y) * sy};
}

Vec2 fingerPosition(const ScreenInfo& screen, float x, float y) {
    // SDL gives touches as fractions of the window with y downwards: at a height of 1000, a y of
    // 0.25 becomes 750.
    return {x * static_cast<float>(screen.width), (1.0f - y) * static_cast<float>(screen.height)};
}

// The window losing the focus, minimised or hidden, or the app going to
// the background.
bool focusEvent(const SDL_Event& e, InputEvent& out) {
    // The type is tested first because e.window holds meaningful data just for window events.
    // Going to the background skips this test and always counts as lost focus.
    if (e.type == SDL_WINDOWEVENT && e.window.event != SDL_WINDOWEVENT_FOCUS_LOST &&
        e.window.event != SDL_WINDOWEVENT_MINIMIZED && e.window.event != SDL_WINDOWEVENT_HIDDEN)
        return false;
    out.kind = InputEvent::Kind::FocusLost;
    return true;
}

// A key going down or up; a key's repeat, and the system's keys, are none.
bool keyEvent(const SDL_KeyboardEvent& e, InputEvent& out) {
    // Without this a held key would arrive as a series of presses. Typed characters are not
    // affected, as they come as SDL_TEXTINPUT.
    if (e.repeat) return false;
    const auto key = keyOfSdl(e.keysym.sym, e.keysym.scancode);
    if (!key) return false;
    out.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    out.key = *key;
    return true;
}

// The mouse moving, or a button of it going down or up: the left one is the
// pointer, the others a second action.
bool mouseEvent(const SDL_Event& e, const ScreenInfo& screen, InputEvent& out) {
    using K = InputEvent::Kind;
    if (e.type == SDL_MOUSEMOTION) {
        out.kind = K::PointerMove;
        out.position = mousePosition(screen, e.motion.windowID, e.motion.x, e.motion.y);
        // SDL also makes mouse events out of touches and marks them with this id. PointerState
        // uses the flag to avoid entering the finger a second time.
        out.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
        return true;
    }
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (e.button.button == SDL_BUTTON_LEFT) {
        out.kind = down ? K::PointerDown : K::PointerUp;
    } else {
        out.kind = down ? K::OtherButtonDown : K::OtherButtonUp;
        // SDL's button number tells the others apart, such as 2 for the middle and 3 for the right
        // one.
        out.id = e.button.button;
    }
    out.position = mousePosition(screen, e.button.windowID, e.button.x, e.button.y);
    out.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
    return true;
}

// The wheel's turn, up positive, as the system reports it: a system set to
// "natural" scrolling has flipped it already, and the list follows that
// setting as the player's other programs do. A touchpad's vertical swipe
// arrives as one too.
bool wheelEvent(const SDL_MouseWheelEvent& e, InputEvent& out) {
    // A purely sideways scroll has no vertical part and is dropped. preciseY keeps fractions: a
    // touchpad's 0.25 of a step counts here, while the whole-number field may still be 0.
    if (e.preciseY == 0.0f) return false;
    out.kind = InputEvent::Kind::Wheel;
    out.value = e.preciseY;
    return true;
}

}  // namespace

bool SdlEvents::available() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool SdlEvents::setClipboardText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlEvents::clipboardText() {
    // SDL allocates this string, so it is copied and then given back with SDL_free. An empty
    // clipboard yields an empty string, not nullopt.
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
    // The pads are closed before the subsystem they belong to is shut down. That last call
    // balances the SDL_InitSubSystem in startPads.
    for (const auto& [id, pad] : pads_)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlEvents::startPads() {
    if (padsStarted_) return;
    // Set before the attempt, so a failure is logged once and not tried again on every poll.
    padsStarted_ = true;
    // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log::info(std::string("Game controllers unavailable: ") + SDL_GetError());
}

// The device index serves just to open the pad and can shift as pads come and go. The instance id
// stays the same while the pad is connected and is what SDL's later events carry, so pads are
// stored under it.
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
    // False for a pad that is not open here, so padEvent reports no disconnect without a matching
    // connect.
    if (it == pads_.end()) return false;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    pads_.erase(it);
    return true;
}

int SdlEvents::fingerId(std::int64_t sdlFinger, bool allocate) {
    for (const auto& [finger, id] : fingers_)
        if (finger == sdlFinger) return id;
    // The finger is unknown and may not be added: -100 matches no id given out below, as those
    // start at 0.
    if (!allocate) return -100;
    // The smallest id not in use, as touch screens number their fingers.
    int id = 0;
    // With ids 0 and 2 in use, the next finger gets 1.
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
    // Started by the first poll; later calls return at once.
    startPads();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Listeners get the event even if translate then drops it. The pointer is to a local that
        // the next round overwrites, so it must not be kept.
        raw.raise(&e);
        // A fresh one for each event, because the helpers set just the fields their kind needs and
        // may write some before returning false.
        InputEvent ie;
        if (translate(e, screen, ie)) out.push_back(std::move(ie));
    }
}

bool SdlEvents::translate(const SDL_Event& e, const ScreenInfo& screen, InputEvent& out) {
    switch (e.type) {
        case SDL_QUIT:
            out.kind = InputEvent::Kind::Quit;
            return true;
        case SDL_WINDOWEVENT:
        case SDL_APP_WILLENTERBACKGROUND:
            return focusEvent(e, out);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return keyEvent(e.key, out);
        case SDL_TEXTINPUT:
            out.kind = InputEvent::Kind::Text;
            out.text = e.text.text;
            return true;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return mouseEvent(e, screen, out);
        case SDL_MOUSEWHEEL:
            return wheelEvent(e.wheel, out);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return fingerEvent(e, screen, out);
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return padEvent(e, out);
        default:
            return false;
    }
}

bool SdlEvents::fingerEvent(const SDL_Event& e, const ScreenInfo& screen, InputEvent& out) {
    using K = InputEvent::Kind;
    out.kind = e.type == SDL_FINGERDOWN ? K::TouchDown
               : e.type == SDL_FINGERUP ? K::TouchUp
                                        : K::TouchMove;
    // Only a finger going down may take a new id; a stray move or lift carries -100.
    out.id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
    out.position = fingerPosition(screen, e.tfinger.x, e.tfinger.y);
    // Freed after the id was read, so the TouchUp still carries it and the next finger can have
    // it.
    if (e.type == SDL_FINGERUP) releaseFinger(e.tfinger.fingerId);
    return true;
}

bool SdlEvents::padEvent(const SDL_Event& e, InputEvent& out) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            out.kind = K::PadConnected;
            // For an added device, which is a device index, and openPad fills in the instance id.
            // For a removed one it is already the instance id.
            return openPad(e.cdevice.which, out.id);
        case SDL_CONTROLLERDEVICEREMOVED:
            out.kind = K::PadDisconnected;
            out.id = e.cdevice.which;
            return closePad(e.cdevice.which);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = padButtonOfSdl(e.cbutton.button);
            out.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? K::PadButtonDown : K::PadButtonUp;
            // Count is a filler for a button with no counterpart; the false returned below keeps
            // such an event out of the output.
            out.padButton = button.value_or(PadButton::Count);
            out.id = e.cbutton.which;
            return button.has_value();
        }
        // Of the types translate sends here, just axis motion is left.
        default: {
            const auto axis = padAxisOfSdl(e.caxis.axis);
            if (!axis) return false;
            out.kind = K::PadAxisMotion;
            out.padAxis = *axis;
            out.value = padAxisValueOfSdl(*axis, e.caxis.value);
            out.id = e.caxis.which;
            return true;
        }
    }
}

}  // namespace platform::detail
