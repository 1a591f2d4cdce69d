#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>

#include "platform/core/files.h"
#include "platform/core/world.h"
#include "platform/input/detail/input_event.h"
#include "platform/input/detail/input_script.h"
#include "platform/input/detail/script_queue.h"
#include "platform/input/detail/sdl_events.h"
#include "platform/input/detail/touch_tracker.h"

namespace platform {

namespace detail {

namespace {

constexpr std::size_t kPadButtons = static_cast<std::size_t>(PadButton::Count);
constexpr std::size_t kPadAxes = static_cast<std::size_t>(PadAxis::Count);

// The key a pad button stands for, Key::Unknown for none.
Key keyOfPadButton(PadButton b) {
    switch (b) {
        case PadButton::A:
            return Key::Enter;
        case PadButton::B:
            return Key::Escape;
        case PadButton::DpadUp:
            return Key::Up;
        case PadButton::DpadDown:
            return Key::Down;
        case PadButton::DpadLeft:
            return Key::Left;
        case PadButton::DpadRight:
            return Key::Right;
        default:
            return Key::Unknown;
    }
}

// Keys that play the game (steer or launch): the device that pressed one last
// is the one the player uses.
bool playKey(Key k) {
    return k == Key::Left || k == Key::Right || k == Key::A || k == Key::D || k == Key::Up ||
           k == Key::Space || k == Key::Enter;
}

}  // namespace

// One connected pad: what it holds, so that pulling it out lets all of it go.
struct PadState {
    int id = 0;
    std::array<bool, kPadButtons> held{};
    std::array<float, kPadAxes> axes{};
    // The arrow keys the left stick holds down: left, right, up, down.
    std::array<bool, 4> stickKeys{};
};

struct InputState {
    explicit InputState(Input::Source s) : source(s) {}

    Input::Source source;
    SdlEvents sdl;
    TouchTracker touches;
    Button pointer;
    Vec2 pointerPosition{0.0f};
    std::array<Button, static_cast<std::size_t>(Key::Count)> keys{};
    // Who holds each key: the keyboard (and injection or scripts), and how
    // many pad buttons and stick directions standing for it. A key is held
    // while anyone holds it.
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyboardHolds{};
    std::array<int, static_cast<std::size_t>(Key::Count)> padKeyHolds{};
    std::vector<PadState> pads;                    // in the order they came
    std::array<Button, kPadButtons> padButtons{};  // over all pads
    std::array<int, kPadButtons> padButtonHolds{};
    bool padRemoved = false;
    InputDevice lastDevice = InputDevice::Touch;
    std::bitset<static_cast<std::size_t>(Key::Count)> claimedKeys;  // presses taken this frame
    // Keys held that went down as a command to the window (Enter with Alt).
    std::bitset<static_cast<std::size_t>(Key::Count)> windowCommands;
    int otherButtonsHeld = 0;
    bool otherButtonPressed = false;  // in this frame
    std::string clipboard;            // without a window
    bool keyboardSteering = true;
    bool textActive = false;
    std::string text;
    int backspaces = 0;  // Backspace presses of this frame while text input is active
    // Where the focused text field is, and whether the page was told.
    Vec2 textAreaMin{0.0f}, textAreaSize{0.0f};
    std::string textAreaText;
    bool textAreaShown = false;
    std::vector<InputEvent> injected;
    ScriptQueue script;  // entries not applied yet
    std::vector<InputEvent> incoming;
    // Touches that carry a press the user interface took, left out of
    // `visible` until they are gone; the pointer press of this frame, if taken.
    std::vector<int> claimedTouches;
    bool pointerClaimed = false;
    std::vector<Touch> visible;

    void publishVisible() {
        const auto& all = touches.touches();
        std::erase_if(claimedTouches, [&](int id) {
            return std::none_of(all.begin(), all.end(),
                                [id](const Touch& t) { return t.id == id; });
        });
        visible.clear();
        for (const Touch& t : all)
            if (std::find(claimedTouches.begin(), claimedTouches.end(), t.id) ==
                claimedTouches.end())
                visible.push_back(t);
    }

    bool isPaste(Key k) const {
        const bool ctrl = key(Key::LeftCtrl).held || key(Key::RightCtrl).held;
        const bool shift = key(Key::LeftShift).held || key(Key::RightShift).held;
        return (k == Key::V && ctrl) || (k == Key::Insert && shift);
    }
    std::string clipboardText() const {
        if (source == Input::Source::SdlWhenAvailable && SdlEvents::available())
            if (auto text = SdlEvents::clipboardText()) return *text;
        return clipboard;
    }
    // A name field takes one line: a pasted text ends at its first line break.
    static std::string firstLine(std::string text) {
        text.resize(std::min(text.size(), text.find_first_of("\r\n")));
        return text;
    }

    Button& key(Key k) { return keys[static_cast<std::size_t>(k)]; }
    [[nodiscard]] const Button& key(Key k) const { return keys[static_cast<std::size_t>(k)]; }

    // Steering keys held, in the order they went down: the last one steers.
    std::vector<Key> steeringHeld;
    bool steeringPressed = false;
    bool focusLost = false;

    static int sideOf(Key k) {
        if (k == Key::Left || k == Key::A) return -1;
        if (k == Key::Right || k == Key::D) return 1;
        return 0;
    }
    void steeringKey(Key k, bool down) {
        if (sideOf(k) == 0) return;
        const bool wasHeld =
            std::find(steeringHeld.begin(), steeringHeld.end(), k) != steeringHeld.end();
        std::erase(steeringHeld, k);
        if (!down) return;
        steeringHeld.push_back(k);
        if (!wasHeld) steeringPressed = true;
    }

    [[nodiscard]] bool heldByAnyone(Key k) const {
        const auto i = static_cast<std::size_t>(k);
        return keyboardHolds[i] || padKeyHolds[i] > 0;
    }

    void keyboardKey(Key k, bool down) {
        if (down) {
            keyboardHolds[static_cast<std::size_t>(k)] = true;
            key(k).down();
            if (k == Key::Backspace && textActive) ++backspaces;
            if (textActive && isPaste(k)) text += firstLine(clipboardText());
            steeringKey(k, true);
            if (playKey(k)) lastDevice = InputDevice::Keyboard;
            return;
        }
        keyboardHolds[static_cast<std::size_t>(k)] = false;
        if (heldByAnyone(k)) return;  // a pad still holds it
        key(k).up();
        steeringKey(k, false);
    }

    // A pad button or stick direction standing for key `k` went down or up.
    void padKey(Key k, bool down) {
        if (k == Key::Unknown) return;
        const bool was = heldByAnyone(k);
        int& n = padKeyHolds[static_cast<std::size_t>(k)];
        n = std::max(0, n + (down ? 1 : -1));
        const bool now = heldByAnyone(k);
        if (was == now) return;
        if (now)
            key(k).down();
        else
            key(k).up();
        steeringKey(k, now);
    }

    PadState& pad(int id) {
        for (PadState& p : pads)
            if (p.id == id) return p;
        pads.push_back({});
        pads.back().id = id;
        return pads.back();
    }

    void padButton(PadState& p, PadButton b, bool down) {
        const auto i = static_cast<std::size_t>(b);
        if (p.held[i] == down) return;
        p.held[i] = down;
        int& n = padButtonHolds[i];
        n += down ? 1 : -1;
        if (down && n == 1) padButtons[i].down();
        if (!down && n == 0) padButtons[i].up();
        padKey(keyOfPadButton(b), down);
        if (down) lastDevice = InputDevice::Pad;
    }

    // The left stick also stands for the arrow keys: pushed past kStickPress
    // it holds one down, and lets it go once back within kStickRelease (so
    // that a stick resting near the threshold does not flicker).
    void padAxis(PadState& p, PadAxis a, float value) {
        p.axes[static_cast<std::size_t>(a)] = value;
        if (a != PadAxis::LeftX && a != PadAxis::LeftY) return;
        const std::size_t first = a == PadAxis::LeftX ? 0 : 2;
        const Key negative = a == PadAxis::LeftX ? Key::Left : Key::Down;
        const Key positive = a == PadAxis::LeftX ? Key::Right : Key::Up;
        stickKey(p, first, negative, value < -Input::kStickPress, value < -Input::kStickRelease);
        stickKey(p, first + 1, positive, value > Input::kStickPress, value > Input::kStickRelease);
    }
    void stickKey(PadState& p, std::size_t slot, Key k, bool pastPress, bool pastRelease) {
        bool& held = p.stickKeys[slot];
        const bool now = held ? pastRelease : pastPress;
        if (now == held) return;
        held = now;
        padKey(k, now);
        if (now) lastDevice = InputDevice::Pad;
    }

    void removePad(int id) {
        const auto it =
            std::find_if(pads.begin(), pads.end(), [id](const PadState& p) { return p.id == id; });
        if (it == pads.end()) return;
        PadState& p = *it;
        for (std::size_t b = 0; b < kPadButtons; ++b)
            padButton(p, static_cast<PadButton>(b), false);
        for (std::size_t a = 0; a < kPadAxes; ++a) padAxis(p, static_cast<PadAxis>(a), 0.0f);
        pads.erase(it);
        padRemoved = true;
    }

    void apply(World& world, const InputEvent& e) {
        using K = InputEvent::Kind;
        switch (e.kind) {
            case K::TouchDown:
                touches.down(e.id, e.position);
                lastDevice = InputDevice::Touch;
                break;
            case K::TouchMove:
                touches.move(e.id, e.position);
                break;
            case K::TouchUp:
                touches.end(e.id, e.position, false);
                break;
            case K::TouchCancel:
                touches.end(e.id, e.position, true);
                break;
            case K::PointerMove:
                pointerPosition = e.position;
                if (!e.fromTouch) touches.move(Input::kMouseTouchId, e.position);
                break;
            case K::PointerDown:
                pointerPosition = e.position;
                pointer.down();
                lastDevice = InputDevice::Touch;
                if (!e.fromTouch) touches.down(Input::kMouseTouchId, e.position);
                break;
            case K::PointerUp:
                pointerPosition = e.position;
                pointer.up();
                if (!e.fromTouch) touches.end(Input::kMouseTouchId, e.position, false);
                break;
            case K::OtherButtonDown:
                pointerPosition = e.position;
                ++otherButtonsHeld;
                otherButtonPressed = true;
                break;
            case K::OtherButtonUp:
                otherButtonsHeld = std::max(0, otherButtonsHeld - 1);
                break;
            case K::KeyDown:
            case K::KeyUp:
                windowCommands.set(static_cast<std::size_t>(e.key),
                                   e.kind == K::KeyDown && e.key == Key::Enter &&
                                       (key(Key::LeftAlt).held || key(Key::RightAlt).held));
                keyboardKey(e.key, e.kind == K::KeyDown);
                break;
            case K::PadConnected:
                (void)pad(e.id);  // known from now on; nothing else changes
                break;
            case K::PadDisconnected:
                removePad(e.id);
                break;
            case K::PadButtonDown:
            case K::PadButtonUp:
                padButton(pad(e.id), e.padButton, e.kind == K::PadButtonDown);
                break;
            case K::PadAxisMotion:
                padAxis(pad(e.id), e.padAxis, e.value);
                break;
            case K::Text:
                if (textActive) text += e.text;
                break;
            case K::FocusLost:
                focusLost = true;
                break;
            case K::Quit:
                world.requestQuit();
                break;
        }
    }
};

}  // namespace detail

Input::Input(Source source) : state_(std::make_unique<detail::InputState>(source)) {}

Input::~Input() {
    // Leaves no on-screen keyboard open behind a module that has gone.
    stopTextInput();
}

void Input::beginFrame(World& world) {
    auto& s = *state_;
    s.touches.beginFrame();
    s.pointer.beginFrame();
    for (auto& k : s.keys) k.beginFrame();
    for (auto& b : s.padButtons) b.beginFrame();
    s.padRemoved = false;
    s.claimedKeys.reset();
    s.text.clear();
    s.backspaces = 0;
    s.steeringPressed = false;
    s.focusLost = false;
    s.otherButtonPressed = false;

    s.incoming.clear();
    if (s.source == Source::SdlWhenAvailable && detail::SdlEvents::available())
        s.sdl.poll(world.screen(), rawEvents_, s.incoming);
    for (auto& e : s.incoming) s.apply(world, e);

    // Injections made by what the events above set off wait for the next frame.
    auto injected = std::move(s.injected);
    s.injected.clear();
    for (auto& e : injected) s.apply(world, e);

    if (!s.script.empty())
        s.script.applyDue(world.clock().frameCount() + 1, world.clock().unscaledTime(),
                          [&](const detail::InputEvent& e) { s.apply(world, e); });
    s.pointerClaimed = false;
    s.publishVisible();
}

void Input::claimPointerPress() {
    auto& s = *state_;
    if (!s.pointer.pressed || s.pointerClaimed) return;
    s.pointerClaimed = true;
    // The mouse's stand-in touch, or on a touch screen the finger that began
    // nearest the pointer.
    const Touch* carrier = nullptr;
    float best = 0.0f;
    for (const Touch& t : s.touches.touches()) {
        if (t.phase != TouchPhase::Began) continue;
        if (t.id == kMouseTouchId) {
            carrier = &t;
            break;
        }
        const Vec2 d = t.position - s.pointerPosition;
        const float distance = d.x * d.x + d.y * d.y;
        if (!carrier || distance < best) {
            carrier = &t;
            best = distance;
        }
    }
    if (carrier) s.claimedTouches.push_back(carrier->id);
    s.publishVisible();
}

bool Input::primaryPressed() const {
    const auto& s = *state_;
    if (s.pointer.pressed && !s.pointerClaimed) return true;
    if (s.keyboardSteering && (s.steeringPressed || s.key(Key::Space).pressed ||
                               s.key(Key::Enter).pressed || s.key(Key::Up).pressed))
        return true;
    const auto& list = state_->visible;
    return std::any_of(list.begin(), list.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

const std::vector<Touch>& Input::touches() const {
    return state_->visible;
}

Vec2 Input::pointerPosition() const {
    return state_->pointerPosition;
}
bool Input::pointerHeld() const {
    return state_->pointer.held;
}
bool Input::pointerPressed() const {
    return state_->pointer.pressed;
}
bool Input::pointerReleased() const {
    return state_->pointer.released;
}

bool Input::keyPressed(Key key) const {
    const auto i = static_cast<std::size_t>(key);
    return state_->key(key).pressed && !state_->claimedKeys.test(i);
}
void Input::claimKeyPress(Key key) {
    if (key == Key::Unknown || key == Key::Count) return;
    state_->claimedKeys.set(static_cast<std::size_t>(key));
}
bool Input::keyReleased(Key key) const {
    return state_->key(key).released;
}
bool Input::keyHeld(Key key) const {
    return state_->key(key).held;
}

bool Input::anyKeyOrButtonHeld() const {
    const auto& s = *state_;
    if (s.pointer.held || s.otherButtonsHeld > 0) return true;
    for (std::size_t i = 1; i < s.keys.size(); ++i) {
        const auto key = static_cast<Key>(i);
        // What works the window, and modifiers on their own, are not a key to go on with.
        const bool windowKey = key == Key::F11 || s.windowCommands.test(i) ||
                               (key >= Key::LeftShift && key <= Key::RightAlt);
        if (s.keys[i].held && !windowKey) return true;
    }
    if (std::any_of(s.padButtons.begin(), s.padButtons.end(), [](const auto& b) { return b.held; }))
        return true;
    const auto& list = s.touches.touches();
    return std::any_of(list.begin(), list.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
    });
}

int Input::steeringKeys() const {
    const auto& s = *state_;
    if (!s.keyboardSteering || s.steeringHeld.empty()) return 0;
    return detail::InputState::sideOf(s.steeringHeld.back());
}

bool Input::padPressed(PadButton button) const {
    return button != PadButton::Count &&
           state_->padButtons[static_cast<std::size_t>(button)].pressed;
}
bool Input::padHeld(PadButton button) const {
    return button != PadButton::Count && state_->padButtons[static_cast<std::size_t>(button)].held;
}

float Input::padAxis(PadAxis axis) const {
    if (axis == PadAxis::Count) return 0.0f;
    float value = 0.0f;
    for (const detail::PadState& p : state_->pads) {
        const float v = p.axes[static_cast<std::size_t>(axis)];
        if (std::fabs(v) > std::fabs(value)) value = v;
    }
    return value;
}

int Input::padCount() const {
    return static_cast<int>(state_->pads.size());
}
bool Input::padDisconnected() const {
    return state_->padRemoved;
}

InputDevice Input::lastDevice() const {
    return state_->lastDevice;
}

bool Input::keyboardSteering() const {
    return state_->keyboardSteering;
}
void Input::setKeyboardSteering(bool on) {
    state_->keyboardSteering = on;
}

void Input::startTextInput() {
    if (state_->textActive) return;
    state_->textActive = true;
    if (state_->source == Source::SdlWhenAvailable) detail::SdlEvents::startTextInput();
}

void Input::stopTextInput() {
    if (!state_->textActive) return;
    state_->textActive = false;
    state_->textAreaShown = false;
    if (state_->source == Source::SdlWhenAvailable) detail::SdlEvents::stopTextInput();
}

void Input::setTextInputArea(Vec2 min, Vec2 size, std::string_view text) {
    auto& s = *state_;
    if (!s.textActive || s.source != Source::SdlWhenAvailable) return;
    if (s.textAreaShown && s.textAreaMin == min && s.textAreaSize == size && s.textAreaText == text)
        return;
    s.textAreaMin = min;
    s.textAreaSize = size;
    s.textAreaText = text;
    detail::SdlEvents::placeTextInput(min, size, text, !s.textAreaShown);
    s.textAreaShown = true;
}

int Input::backspacesThisFrame() const {
    return state_->backspaces;
}

bool Input::textInputActive() const {
    return state_->textActive;
}
const std::string& Input::textThisFrame() const {
    return state_->text;
}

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
    if (key == Key::Unknown || key == Key::Count) return;
    detail::InputEvent e;
    e.kind = down ? detail::InputEvent::Kind::KeyDown : detail::InputEvent::Kind::KeyUp;
    e.key = key;
    state_->injected.push_back(std::move(e));
}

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
    e.value = std::clamp(value, -1.0f, 1.0f);
    e.id = pad;
    state_->injected.push_back(std::move(e));
}

bool Input::secondaryPressed() const {
    return state_->otherButtonPressed;
}

void Input::injectSecondaryButton(Vec2 position, bool down) {
    detail::InputEvent e;
    e.position = position;
    e.kind =
        down ? detail::InputEvent::Kind::OtherButtonDown : detail::InputEvent::Kind::OtherButtonUp;
    state_->injected.push_back(e);
}

void Input::setClipboardText(const std::string& text) {
    if (state_->source == Source::SdlWhenAvailable && detail::SdlEvents::available() &&
        detail::SdlEvents::setClipboardText(text))
        return;
    state_->clipboard = text;
}

std::string Input::clipboardText() const {
    return state_->clipboardText();
}

void Input::injectPointer(Vec2 position, bool down) {
    using K = detail::InputEvent::Kind;
    detail::InputEvent e;
    e.position = position;
    // A move first; a press while held or a release while up changes nothing.
    e.kind = K::PointerMove;
    state_->injected.push_back(e);
    e.kind = down ? K::PointerDown : K::PointerUp;
    state_->injected.push_back(e);
}

void Input::injectFocusLost() {
    detail::InputEvent e;
    e.kind = detail::InputEvent::Kind::FocusLost;
    state_->injected.push_back(std::move(e));
}

bool Input::focusLost() const {
    return state_->focusLost;
}

void Input::injectText(std::string text) {
    detail::InputEvent e;
    e.kind = detail::InputEvent::Kind::Text;
    e.text = std::move(text);
    state_->injected.push_back(std::move(e));
}

bool Input::loadScript(const std::filesystem::path& path, std::string& error) {
    const auto text = readTextFile(path, kTextFileLimit, error);
    return text && loadScriptText(*text, path.string(), error);
}

bool Input::loadScriptText(std::string_view text, std::string_view sourceName, std::string& error) {
    std::vector<detail::ScriptEntry> entries;
    if (!detail::parseScript(text, sourceName, entries, error)) return false;
    state_->script.add(std::move(entries));
    return true;
}

std::size_t Input::pendingScriptEntries() const {
    return state_->script.size();
}

}  // namespace platform
