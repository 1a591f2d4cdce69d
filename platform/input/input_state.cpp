/*
 * Brings the state of a frame up to date from single input events, whichever source they came
 * from. beginFrame starts each part on a new frame, and apply then passes an event to the pointer,
 * keys, pads or text; the other way round, a focus loss just noted would be wiped. beginFrame
 * leaves lastDevice alone, so it carries over from frame to frame.
 */
#include "platform/input/detail/input_state.h"

#include "platform/core/world.h"

namespace platform::detail {

namespace {

// Keys that play the game (steer or launch): the device that pressed one last
// is the one the player uses.
bool playKey(Key k) {
    return k == Key::Left || k == Key::Right || k == Key::A || k == Key::D || k == Key::Up ||
           k == Key::Space || k == Key::Enter;
}

}  // namespace

void InputState::beginFrame() {
    pointer.beginFrame();
    keys.beginFrame();
    pads.beginFrame();
    text.beginFrame();
    focusLost = false;
}

void InputState::apply(World& world, const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel:
        case K::PointerMove:
        case K::PointerDown:
        case K::PointerUp:
        case K::OtherButtonDown:
        case K::OtherButtonUp:
        case K::Wheel:
            // An event for which the pointer part returns false leaves the last device as it was;
            // the pads below work the same way.
            if (pointer.apply(e)) lastDevice = InputDevice::Touch;
            break;
        case K::KeyDown:
        case K::KeyUp:
            keys.keyboardKey(e.key, e.kind == K::KeyDown);
            // A release neither reaches the text nor changes the device. For a press, the keys are
            // updated first because the text part is handed them.
            if (e.kind == K::KeyUp) break;
            text.keyDown(e.key, keys);
            if (playKey(e.key)) lastDevice = InputDevice::Keyboard;
            break;
        case K::PadConnected:
            pads.connect(e.id);
            break;
        case K::PadDisconnected:
            pads.disconnect(e.id);
            break;
        case K::PadButtonDown:
        case K::PadButtonUp:
            if (pads.button(e.id, e.padButton, e.kind == K::PadButtonDown))
                lastDevice = InputDevice::Pad;
            break;
        case K::PadAxisMotion:
            if (pads.axis(e.id, e.padAxis, e.value)) lastDevice = InputDevice::Pad;
            break;
        case K::Text:
            text.typed(e.text);
            break;
        case K::FocusLost:
            focusLost = true;
            break;
        case K::Quit:
            world.requestQuit();
            break;
    }
}

}  // namespace platform::detail
