// Input that does not come from SDL: injected by tests and replays, and
// timed entries of scripts.

#include <algorithm>

#include "platform/core/files.h"
#include "platform/input/detail/input_script.h"
#include "platform/input/detail/input_state.h"
#include "platform/input/input.h"

namespace platform {

// Only queues an event of the kind matching the phase; the pointer, touch and key state stay as
// they are until the queue is read. The queue keeps the order of the calls, so Began and then
// Ended for one id arrive as down, then up.
void Input::injectTouch(int id, TouchPhase phase, Vec2 position) {
    using K = detail::InputEvent::Kind;
    detail::InputEvent e;
    switch (phase) {
        case TouchPhase::Began:
            e.kind = K::TouchDown;
            break;
        case TouchPhase::Moved:
            e.kind = K::TouchMove;
            break;
        case TouchPhase::Ended:
            e.kind = K::TouchUp;
            break;
        case TouchPhase::Cancelled:
            e.kind = K::TouchCancel;
            break;
        case TouchPhase::Stationary:
            return;
    }
    e.id = id;
    e.position = position;
    state_->injected.push_back(std::move(e));
}

void Input::injectKey(Key key, bool down) {
    // Neither value is a key that can go down or up, so such a call queues nothing.
    if (key == Key::Unknown || key == Key::Count) return;
    detail::InputEvent e;
    e.kind = down ? detail::InputEvent::Kind::KeyDown : detail::InputEvent::Kind::KeyUp;
    e.key = key;
    state_->injected.push_back(std::move(e));
}

void Input::injectPointer(Vec2 position, bool down) {
    using K = detail::InputEvent::Kind;
    detail::InputEvent e;
    e.position = position;
    // A move first; a press while held or a release while up changes nothing.
    e.kind = K::PointerMove;
    // Queued as a copy, because the same event is changed to the button's kind below and queued
    // again. Both share the position, so the button acts where the move ended.
    state_->injected.push_back(e);
    e.kind = down ? K::PointerDown : K::PointerUp;
    state_->injected.push_back(e);
}

void Input::injectSecondaryButton(Vec2 position, bool down) {
    detail::InputEvent e;
    e.position = position;
    e.kind =
        down ? detail::InputEvent::Kind::OtherButtonDown : detail::InputEvent::Kind::OtherButtonUp;
    state_->injected.push_back(e);
}

void Input::injectWheel(float steps) {
    detail::InputEvent e;
    e.kind = detail::InputEvent::Kind::Wheel;
    e.value = steps;
    state_->injected.push_back(e);
}

void Input::injectText(std::string text) {
    detail::InputEvent e;
    e.kind = detail::InputEvent::Kind::Text;
    e.text = std::move(text);
    state_->injected.push_back(std::move(e));
}

void Input::injectFocusLost() {
    detail::InputEvent e;
    e.kind = detail::InputEvent::Kind::FocusLost;
    state_->injected.push_back(std::move(e));
}

// The pad number travels in the event's id, the field that holds the finger's id for touches.
void Input::injectPadConnected(int pad, bool connected) {
    detail::InputEvent e;
    e.kind = connected ? detail::InputEvent::Kind::PadConnected
                       : detail::InputEvent::Kind::PadDisconnected;
    e.id = pad;
    state_->injected.push_back(std::move(e));
}

void Input::injectPadButton(PadButton button, bool down, int pad) {
    if (button == PadButton::Count) return;
    detail::InputEvent e;
    e.kind = down ? detail::InputEvent::Kind::PadButtonDown : detail::InputEvent::Kind::PadButtonUp;
    e.padButton = button;
    e.id = pad;
    state_->injected.push_back(std::move(e));
}

void Input::injectPadAxis(PadAxis axis, float value, int pad) {
    if (axis == PadAxis::Count) return;
    detail::InputEvent e;
    e.kind = detail::InputEvent::Kind::PadAxisMotion;
    e.padAxis = axis;
    // A script with a value outside the range is refused, whereas a call is brought into it: 1.7
    // becomes 1 and -3 becomes -1.
    e.value = std::clamp(value, -1.0f, 1.0f);
    e.id = pad;
    state_->injected.push_back(std::move(e));
}

// --- Scripts ---------------------------------------------------------------

bool Input::loadScript(const std::filesystem::path& path, std::string& error) {
    const auto text = readTextFile(path, kTextFileLimit, error);
    // The path as given becomes the source name in messages. If the file cannot be read, the
    // parser is not run and nothing is added.
    return text && loadScriptText(*text, path.string(), error);
}

bool Input::loadScriptText(std::string_view text, std::string_view sourceName, std::string& error) {
    // Entries are gathered here and join the script only after the whole text has parsed, so an
    // error on the last line keeps out the lines before it too.
    std::vector<detail::ScriptEntry> entries;
    if (!detail::parseScript(text, sourceName, entries, error)) return false;
    state_->script.add(std::move(entries));
    return true;
}

std::size_t Input::pendingScriptEntries() const {
    return state_->script.size();
}

}  // namespace platform
