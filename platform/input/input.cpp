/*
 * Gathers each frame's input from SDL, injections and the script into one shared state, which the
 * queries then read. beginFrame comes first in a frame: it ends the last frame's edges, applies
 * the three sources in that order, then closes the pointer's events. Claims come after it and
 * before the readers they should affect, since they change what later queries in the same frame
 * answer.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/input/detail/input_state.h"

namespace platform {

// The source decides both whether beginFrame polls SDL and whether text input goes through SDL.
Input::Input(Source source) : state_(std::make_unique<detail::InputState>(source)) {}

Input::~Input() {
    // Leaves no on-screen keyboard open behind a module that has gone.
    stopTextInput();
}

void Input::beginFrame(World& world) {
    auto& s = *state_;
    // Must come before any event is applied, or this frame's new presses would be wiped with the
    // old ones.
    s.beginFrame();

    s.incoming.clear();
    // Asked anew every frame, so SDL's events are read from the first frame its video is up, even
    // if that is after construction.
    if (s.source == Source::SdlWhenAvailable && detail::SdlEvents::available())
        s.sdl.poll(world.screen(), rawEvents_, s.incoming);
    for (auto& e : s.incoming) s.apply(world, e);

    // Injections made by what the events above set off wait for the next frame.
    auto injected = std::move(s.injected);
    // A moved-from vector has no guaranteed contents; clearing makes it empty before apply can
    // lead to new injections.
    s.injected.clear();
    for (auto& e : injected) s.apply(world, e);

    // The queue counts frames from 1: with frameCount() at 4, entries for frame 5 and any earlier
    // ones still waiting are applied.
    if (!s.script.empty())
        s.script.applyDue(world.clock().frameCount() + 1, world.clock().unscaledTime(),
                          [&](const detail::InputEvent& e) { s.apply(world, e); });
    s.pointer.endEvents();
}

// --- Pointer and touches ---------------------------------------------------

void Input::claimPointerPress() {
    state_->pointer.claimPress();
}

bool Input::primaryPressed() const {
    const auto& s = *state_;
    if (s.pointer.button().pressed && !s.pointer.pressClaimed()) return true;
    if (s.keyboardSteering && (s.keys.steeringPressed() || s.keys.key(Key::Space).pressed ||
                               s.keys.key(Key::Enter).pressed || s.keys.key(Key::Up).pressed))
        return true;
    // A further finger can begin while the pointer is already held, so new touches count by
    // themselves. Claimed ones are not in this list.
    const auto& list = s.pointer.visibleTouches();
    return std::any_of(list.begin(), list.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

// Refers to the state's own list, which changes with the next frame; copy it to keep it longer.
const std::vector<Touch>& Input::touches() const {
    return state_->pointer.visibleTouches();
}

Vec2 Input::pointerPosition() const {
    return state_->pointer.position();
}
bool Input::pointerHeld() const {
    return state_->pointer.button().held;
}
// Still true after claimPointerPress, unlike primaryPressed.
bool Input::pointerPressed() const {
    return state_->pointer.button().pressed;
}
bool Input::pointerReleased() const {
    return state_->pointer.button().released;
}
bool Input::secondaryPressed() const {
    return state_->pointer.otherButtonPressed();
}
float Input::wheelSteps() const {
    return state_->pointer.wheelSteps();
}

// --- Keys ------------------------------------------------------------------

bool Input::keyPressed(Key key) const {
    return state_->keys.pressed(key);
}
void Input::claimKeyPress(Key key) {
    // Count is one past the last key, and setting that bit would throw.
    if (key == Key::Unknown || key == Key::Count) return;
    state_->keys.claim(key);
}
// A claim hides only the press: the release and the hold are still reported.
bool Input::keyReleased(Key key) const {
    return state_->keys.key(key).released;
}
bool Input::keyHeld(Key key) const {
    return state_->keys.key(key).held;
}

bool Input::anyKeyOrButtonHeld() const {
    const auto& s = *state_;
    if (s.pointer.button().held || s.pointer.otherButtonHeld() || s.keys.anyGameKeyHeld() ||
        s.pads.anyHeld())
        return true;
    // All touches, so a finger whose press was claimed still counts as held.
    const auto& list = s.pointer.allTouches();
    return std::any_of(list.begin(), list.end(), [](const Touch& t) {
        // A lifted touch stays listed for the frame that reports its end, but no longer holds
        // anything.
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
    });
}

int Input::steeringKeys() const {
    return state_->keyboardSteering ? state_->keys.steeringSide() : 0;
}
bool Input::keyboardSteering() const {
    return state_->keyboardSteering;
}
void Input::setKeyboardSteering(bool on) {
    state_->keyboardSteering = on;
}

// --- Pads ------------------------------------------------------------------

bool Input::padPressed(PadButton button) const {
    // Count would index one past the last button, so it reads as not pressed.
    return button != PadButton::Count && state_->pads.button(button).pressed;
}
bool Input::padHeld(PadButton button) const {
    return button != PadButton::Count && state_->pads.button(button).held;
}
float Input::padAxis(PadAxis axis) const {
    return axis == PadAxis::Count ? 0.0f : state_->pads.axis(axis);
}
int Input::padCount() const {
    return state_->pads.count();
}
bool Input::padDisconnected() const {
    return state_->pads.removedThisFrame();
}

InputDevice Input::lastDevice() const {
    return state_->lastDevice;
}

// --- Text input and the clipboard ------------------------------------------

void Input::startTextInput() {
    state_->text.start();
}
void Input::stopTextInput() {
    state_->text.stop();
}
void Input::setTextInputArea(Vec2 min, Vec2 size, std::string_view text) {
    state_->text.placeArea(min, size, text);
}
int Input::backspacesThisFrame() const {
    return state_->text.backspaces();
}
bool Input::textInputActive() const {
    return state_->text.active();
}
// Refers to the state's own string; copy it to keep the text beyond this frame.
const std::string& Input::textThisFrame() const {
    return state_->text.text();
}

void Input::setClipboardText(const std::string& text) {
    state_->text.setClipboard(text);
}
std::string Input::clipboardText() const {
    return state_->text.clipboard();
}

bool Input::focusLost() const {
    return state_->focusLost;
}

}  // namespace platform
