// Pointer and keyboard routing to the elements of every active canvas.

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/ui_state.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_element.h"

namespace platform {

namespace detail {

UiElement* ElementHandle::get() const {
    auto c = component.lock();
    if (!c || c->isRemoved() || !c->isActiveAndEnabled()) return nullptr;
    return element;
}

void ElementHandle::set(UiElement* e) {
    element = e;
    component = e ? std::weak_ptr<Component>(e->shared_from_this()) : std::weak_ptr<Component>();
}

}  // namespace detail

namespace {

// The element itself when it reacts to the pointer, else the nearest such
// element on the objects above it (a button's icon or caption passes the
// press on to the button).
UiElement* interactiveAtOrAbove(UiElement* hit) {
    if (!hit) return nullptr;
    for (GameObject* o = &hit->gameObject(); o; o = o->transform().parent()) {
        for (UiElement* e : o->getComponents<UiElement>())
            if (e->interactive() && e->isActiveAndEnabled()) return e;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

// The topmost element under `screenPoint` that takes pointer events.
UiElement* topmostAt(const std::vector<detail::UiEntry>& entries, Vec2 screenPoint) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        UiElement* e = it->element;
        if (!e->visible || !(e->blocksPointer || e->interactive())) continue;
        if (e->rect().contains(it->canvas->screenToCanvas(screenPoint))) return e;
    }
    return nullptr;
}

UiPointer pointerIn(UiElement* e, Vec2 screenPoint) {
    Canvas* c = e->canvas();
    return UiPointer{c ? c->screenToCanvas(screenPoint) : screenPoint};
}

// Calls an element's handler so that a fault in it is the element's alone.
template <typename F>
void call(UiElement* e, const char* what, F&& f) {
    e->world().guarded(*e, what, f);
}

// The element itself when it scrolls, else the nearest one on the objects
// above it, within its canvas.
UiElement* scrollingAtOrAbove(UiElement* e) {
    if (!e) return nullptr;
    for (GameObject* o = &e->gameObject(); o; o = o->transform().parent()) {
        for (UiElement* s : o->getComponents<UiElement>())
            if (s->scrolls() && s->isActiveAndEnabled()) return s;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

void Ui::State::setFocus(Input* input, UiElement* element) {
    UiElement* current = focused.get();
    if (current == element) return;
    if (current) current->world().guarded(*current, "focus", [&] { current->focusChanged(false); });
    focused.set(element);
    if (element) element->world().guarded(*element, "focus", [&] { element->focusChanged(true); });
    if (!input) return;
    if (element && element->takesText()) {
        input->startTextInput();
    } else if (!keyboardVisible()) {
        input->stopTextInput();
    }
}

void Ui::State::route(World& world) {
    Input* input = world.module<Input>();
    const std::vector<detail::UiEntry> entries =
        detail::collectUi(world.findActiveComponents<Canvas>());
    takeFocusRequests(input, entries);
    if (!input) return;
    routePointer(*input, entries);
    routeText(*input);
}

void Ui::State::takeFocusRequests(Input* input, const std::vector<detail::UiEntry>& entries) {
    for (const auto& e : entries) {
        if (auto* field = dynamic_cast<TextField*>(e.element)) {
            if (field->takeFocusRequest()) setFocus(input, field);
            if (field->takeUnfocusRequest() && focused.get() == field) setFocus(input, nullptr);
        }
    }
    if (focused.element && !focused.get()) {
        // The focused element went away (removed or hidden).
        focused.reset();
        if (input && !keyboardVisible()) input->stopTextInput();
    }
}

void Ui::State::routePointer(Input& input, const std::vector<detail::UiEntry>& entries) {
    const Vec2 screenPoint = input.pointerPosition();
    UiElement* hit = topmostAt(entries, screenPoint);
    UiElement* target = interactiveAtOrAbove(hit);

    UiElement* hoveredNow = hovered.get();
    if (hoveredNow != target) {
        if (hoveredNow)
            call(hoveredNow, "pointerExit",
                 [&] { hoveredNow->pointerExit(pointerIn(hoveredNow, screenPoint)); });
        if (target)
            call(target, "pointerEnter",
                 [&] { target->pointerEnter(pointerIn(target, screenPoint)); });
        hovered.set(target);
    }

    const auto release = [&] {
        UiElement* p = pressed.get();
        pressed.reset();
        if (p) call(p, "pointerUp", [&] { p->pointerUp(pointerIn(p, screenPoint), target == p); });
    };
    const bool down = input.pointerPressed();
    const bool up = input.pointerReleased();
    const bool held = input.pointerHeld();
    if (up && down && held) release();  // an earlier press ended, a new one began
    if (down) pressAt(input, entries, hit, target);
    if (pressed.get() && held && !down) handOverToScroll(screenPoint);
    if (UiElement* p = pressed.get(); p && held && !down)
        call(p, "pointerDrag", [&] { p->pointerDrag(pointerIn(p, screenPoint)); });
    if (up && !(down && held)) release();
    if (pressed.element && !pressed.get()) pressed.reset();
    routeWheel(input, hit);
}

void Ui::State::handOverToScroll(Vec2 screenPoint) {
    UiElement* p = pressed.get();
    if (p->scrolls()) return;
    UiElement* list = scrollingAtOrAbove(p);
    if (!list || !list->canvas()) return;
    const Vec2 moved =
        list->canvas()->screenToCanvas(screenPoint) - list->canvas()->screenToCanvas(pressPoint);
    if (moved.x * moved.x + moved.y * moved.y <= UiElement::kScrollSlop * UiElement::kScrollSlop)
        return;
    call(p, "pointerUp", [&] { p->pointerUp(pointerIn(p, screenPoint), false); });
    pressed.set(list);
    call(list, "pointerDown", [&] { list->pointerDown(pointerIn(list, pressPoint)); });
}

void Ui::State::routeWheel(Input& input, UiElement* hit) {
    const float steps = input.wheelSteps();
    if (steps == 0.0f) return;
    if (UiElement* list = scrollingAtOrAbove(hit))
        call(list, "scrollWheel", [&] { list->scrollWheel(steps); });
}

void Ui::State::pressAt(Input& input, const std::vector<detail::UiEntry>& entries, UiElement* hit,
                        UiElement* target) {
    pressed.reset();
    pressPoint = input.pointerPosition();
    // Whatever stops the pointer keeps the press from the game below (a panel's backdrop).
    if (hit) input.claimPointerPress();
    if (target) {
        pressed.set(target);
        call(target, "pointerDown",
             [&] { target->pointerDown(pointerIn(target, input.pointerPosition())); });
    }
    for (const auto& e : entries)
        if (e.element != target) e.element->pointerDownElsewhere();
    // A press on no control (the panel around a field) keeps the focus
    // where it is, so a stray tap does not end a name being typed.
    if (target) setFocus(&input, target->takesText() ? target : nullptr);
}

void Ui::State::routeText(Input& input) {
    UiTextInput text;
    text.text = input.textThisFrame();
    text.backspaces = input.backspacesThisFrame();
    text.submit = input.keyPressed(Key::Enter);
    if (UiElement* f = focused.get()) {
        call(f, "textInput", [&] { f->textInput(text); });
        if (auto* field = dynamic_cast<TextField*>(f); field && field->takeUnfocusRequest())
            setFocus(&input, nullptr);
    }
    if (auto* field = dynamic_cast<TextField*>(focused.get()); field && field->canvas()) {
        // Where the field is on the screen, for a page's own text element.
        const UiRect r = field->rect();
        const Vec2 low = field->canvas()->canvasToScreen(r.min());
        const Vec2 high = field->canvas()->canvasToScreen({r.x + r.width, r.y + r.height});
        input.setTextInputArea(low, high - low, field->text());
    }
    if (keyboardVisible()) typeOnKeyboard(input, text);
}

void Ui::State::typeOnKeyboard(Input& input, const UiTextInput& text) {
    std::string& s = keyboard->text;
    for (int i = 0; i < text.backspaces && !s.empty(); ++i) {
        std::size_t end = s.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        s.erase(end);
    }
    s += text.text;
    if (text.submit || input.keyPressed(Key::Escape)) {
        keyboard->status = text.submit ? KeyboardStatus::Done : KeyboardStatus::Canceled;
        if (!focused.get()) input.stopTextInput();
    }
}

}  // namespace platform
