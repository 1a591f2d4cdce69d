#include "platform/input/input.h"

#include <algorithm>
#include <array>

#include "platform/core/files.h"
#include "platform/core/world.h"
#include "platform/input/detail/input_event.h"
#include "platform/input/detail/input_script.h"
#include "platform/input/detail/script_queue.h"
#include "platform/input/detail/sdl_events.h"
#include "platform/input/detail/touch_tracker.h"

namespace platform {

namespace detail {

struct InputState {
    explicit InputState(Input::Source s) : source(s) {}

    Input::Source source;
    SdlEvents sdl;
    TouchTracker touches;
    Button pointer;
    Vec2 pointerPosition{0.0f};
    std::array<Button, static_cast<std::size_t>(Key::Count)> keys{};
    int otherButtonsHeld = 0;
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

    void apply(World& world, const InputEvent& e) {
        using K = InputEvent::Kind;
        switch (e.kind) {
            case K::TouchDown:
                touches.down(e.id, e.position);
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
                if (!e.fromTouch) touches.down(Input::kMouseTouchId, e.position);
                break;
            case K::PointerUp:
                pointerPosition = e.position;
                pointer.up();
                if (!e.fromTouch) touches.end(Input::kMouseTouchId, e.position, false);
                break;
            case K::OtherButtonDown:
                ++otherButtonsHeld;
                break;
            case K::OtherButtonUp:
                otherButtonsHeld = std::max(0, otherButtonsHeld - 1);
                break;
            case K::KeyDown:
            case K::KeyUp:
                if (e.kind == K::KeyDown) {
                    key(e.key).down();
                    if (e.key == Key::Backspace && textActive) ++backspaces;
                } else {
                    key(e.key).up();
                }
                steeringKey(e.key, e.kind == K::KeyDown);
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
    s.text.clear();
    s.backspaces = 0;
    s.steeringPressed = false;
    s.focusLost = false;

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
    if (state_->pointer.pressed && !state_->pointerClaimed) return true;
    if (state_->keyboardSteering && state_->steeringPressed) return true;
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
    return state_->key(key).pressed;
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
    if (std::any_of(s.keys.begin() + 1, s.keys.end(), [](const auto& k) { return k.held; }))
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
    detail::ScriptParse parsed = detail::parseScript(text, sourceName);
    if (!parsed.error.empty()) {
        error = std::move(parsed.error);
        return false;
    }
    state_->script.add(std::move(parsed.entries));
    return true;
}

std::size_t Input::pendingScriptEntries() const {
    return state_->script.size();
}

}  // namespace platform
