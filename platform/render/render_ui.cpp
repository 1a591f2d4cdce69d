// The user-interface pass: pointer and keyboard routing to the elements of
// every active canvas, and their drawing on top of the cameras.

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/detail/renderer_impl.h"
#include "platform/render/detail/ui_painter.h"
#include "platform/render/ui/canvas.h"
#include "platform/render/ui/text_field.h"
#include "platform/render/ui/ui_element.h"

namespace platform {

namespace detail {

// Turns a world's active canvases into one flat list of elements in paint order, which input and
// drawing then read from opposite ends. runUi walks it backwards to find the topmost element under
// the pointer, then sends hover, press, drag, release and text to it. drawUi walks it forwards, so
// later elements cover earlier ones. Between frames the hovered, pressed and focused elements are
// held in handles whose get() gives null once the element is destroyed, removed or inactive, so
// each use goes through get() rather than the raw pointer.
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

// Parents go in before their children, so a child paints over its parent and is hit first. An
// inactive or removed child cuts off its whole subtree.
void collectElements(GameObject& object, Canvas& canvas, std::vector<detail::UiEntry>& out) {
    for (const auto& c : object.components()) {
        if (c->isRemoved()) continue;
        if (auto* e = dynamic_cast<UiElement*>(c.get()); e && e->isActiveAndEnabled())
            out.push_back({e, &canvas});
    }
    for (GameObject* child : object.transform().children())
        if (child->activeInHierarchy() && !child->isRemoved()) collectElements(*child, canvas, out);
}

// The element itself when it reacts to the pointer, else the nearest such
// element on the objects above it (a button's icon or caption passes the
// press on to the button).
UiElement* interactiveAtOrAbove(UiElement* hit) {
    if (!hit) return nullptr;
    for (GameObject* o = &hit->gameObject(); o; o = o->transform().parent()) {
        for (UiElement* e : o->getComponents<UiElement>())
            if (e->interactive() && e->isActiveAndEnabled()) return e;
        // The search ends at the nearest object with a canvas, after that object's own elements
        // have had their chance, so a press does not reach controls outside it.
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

// Lets elements paint in canvas units: each rectangle is scaled and shifted into screen pixels
// here, then queued in the shared quad batch. One painter serves one canvas, whose scale and
// origin it reads once, at construction.
class ScreenPainter : public detail::UiPainter {
  public:
    ScreenPainter(detail::GpuState& gpu, const Canvas& canvas, FrameStats& stats)
        : gpu_(gpu), stats_(stats), scale_(canvas.scale()) {
        const PixelRect a = canvas.screenArea();
        origin_ = {static_cast<float>(a.x), static_cast<float>(a.y)};
    }

    void fill(const UiRect& rect, Rgba color, const Image* image, Vec2 uvMin, Vec2 uvMax) override {
        if (rect.width <= 0.0f || rect.height <= 0.0f) return;
        const UiRect p = toPixels(rect);
        // Without an image, or with one that has no pixels, the white texture leaves the plain
        // colour.
        const GLuint tex = image && image->data() ? gpu_.textures.textureFor(*image) : gpu_.white;
        // The v range is swapped, so the low y edge of the rectangle samples uvMax.y and the high
        // edge uvMin.y.
        quad(tex, p.x, p.y, p.x + p.width, p.y + p.height, uvMin.x, uvMax.y, uvMax.x, uvMin.y,
             color);
    }

    UiRect text(const UiRect& rect, std::string_view text,
                const detail::TextStyle& style) override {
        // Glyphs are laid out at their final pixel size instead of being stretched: a font size of
        // 15 at scale 1.5 gives 22.5, rounded to 23.
        const int pixelSize = static_cast<int>(std::lround(style.fontSize * scale_));
        quads_.clear();
        const UiRect box = gpu_.fonts.layout(text, pixelSize, style.style, style.align, style.wrap,
                                             toPixels(rect), quads_);
        gpu_.fonts.upload();
        for (const detail::TextQuad& q : quads_) {
            quad(q.solid ? gpu_.white : gpu_.fonts.atlasTexture(), q.x0, q.y0, q.x1, q.y1, q.u0,
                 q.v0, q.u1, q.v1, style.color);
            ++stats_.glyphs;
        }
        // Undoes toPixels, since callers work in canvas units: with origin 100 and scale 2, a box
        // at pixel 140 comes back as 20.
        return {(box.x - origin_.x) / scale_, (box.y - origin_.y) / scale_, box.width / scale_,
                box.height / scale_};
    }

  private:
    [[nodiscard]] UiRect toPixels(const UiRect& r) const {
        return {origin_.x + r.x * scale_, origin_.y + r.y * scale_, r.width * scale_,
                r.height * scale_};
    }
    void quad(GLuint tex, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, Rgba c) {
        const std::uint8_t r = detail::channelByte(c.r), g = detail::channelByte(c.g),
                           b = detail::channelByte(c.b), a = detail::channelByte(c.a);
        const detail::QuadVertex v[4] = {
            {x0, y0, 0.0f, u0, v0, r, g, b, a},
            {x1, y0, 0.0f, u1, v0, r, g, b, a},
            {x1, y1, 0.0f, u1, v1, r, g, b, a},
            {x0, y1, 0.0f, u0, v1, r, g, b, a},
        };
        gpu_.quads.add(tex, detail::Blend::Alpha, v);
    }

    detail::GpuState& gpu_;
    FrameStats& stats_;
    float scale_;
    Vec2 origin_{0.0f};
    // Scratch space for text(), cleared on each call but kept so its memory is reused.
    std::vector<detail::TextQuad> quads_;
};

}  // namespace

std::vector<detail::UiEntry> Renderer::Impl::collectUi(World& world) const {
    return collectUi(world.findActiveComponents<Canvas>());
}

// Activity is tested again because the caller's list may have been gathered earlier. Canvases with
// equal sortOrder keep the order they came in, so which one lies on top does not flicker.
std::vector<detail::UiEntry> Renderer::Impl::collectUi(const std::vector<Canvas*>& active) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : active)
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<detail::UiEntry> out;
    for (Canvas* c : canvases) collectElements(c->gameObject(), *c, out);
    return out;
}

// The old element hears of its loss while the handle still names it; the new one is told once the
// handle has moved. Text input stays on while the on-screen keyboard is visible, even if the new
// focus takes no text.
void Renderer::Impl::setFocus(Input* input, UiElement* element) {
    UiElement* current = focused.get();
    if (current == element) return;
    if (current) current->world().guarded(*current, "focus", [&] { current->focusChanged(false); });
    focused.set(element);
    if (element) element->world().guarded(*element, "focus", [&] { element->focusChanged(true); });
    if (!input) return;
    if (element && element->takesText()) {
        input->startTextInput();
    } else if (!(keyboard && keyboard->status == KeyboardStatus::Visible)) {
        input->stopTextInput();
    }
}

void Renderer::Impl::runUi(World& world) {
    Input* input = world.module<Input>();
    const std::vector<detail::UiEntry> entries = collectUi(world);

    // Focus asked for by code.
    for (const auto& e : entries) {
        if (auto* field = dynamic_cast<TextField*>(e.element)) {
            if (field->takeFocusRequest()) setFocus(input, field);
            // The request is taken before the focus test, so one made on an unfocused field is
            // used up and cannot fire later. A field asking for both in one frame gains focus,
            // then loses it.
            if (field->takeUnfocusRequest() && focused.get() == field) setFocus(input, nullptr);
        }
    }
    if (focused.element && !focused.get()) {
        // The focused element went away (removed or hidden).
        focused.reset();
        if (input && !(keyboard && keyboard->status == KeyboardStatus::Visible))
            input->stopTextInput();
    }
    // Focus requests made by code are served even without an input module; everything below needs
    // one.
    if (!input) return;

    // The topmost element under the pointer that takes pointer events.
    const Vec2 screenPoint = input->pointerPosition();
    UiElement* hit = nullptr;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        UiElement* e = it->element;
        // Elements that neither block nor react let the pointer through to what lies beneath.
        if (!e->visible || !(e->blocksPointer || e->interactive())) continue;
        if (e->rect().contains(it->canvas->screenToCanvas(screenPoint))) {
            hit = e;
            break;
        }
    }
    // hit and target can differ: a plain backdrop may stop the pointer while target is null.
    UiElement* target = interactiveAtOrAbove(hit);
    const auto pointerIn = [&](UiElement* e) {
        Canvas* c = e->canvas();
        return UiPointer{c ? c->screenToCanvas(screenPoint) : screenPoint};
    };
    const auto call = [](UiElement* e, const char* what, auto&& f) {
        e->world().guarded(*e, what, f);
    };

    UiElement* hoveredNow = hovered.get();
    if (hoveredNow != target) {
        if (hoveredNow)
            call(hoveredNow, "pointerExit",
                 [&] { hoveredNow->pointerExit(pointerIn(hoveredNow)); });
        if (target) call(target, "pointerEnter", [&] { target->pointerEnter(pointerIn(target)); });
        hovered.set(target);
    }

    const auto release = [&] {
        UiElement* p = pressed.get();
        // Cleared before the callback, so the press is already over when pointerUp runs. Its
        // second argument says whether the pointer is still on the pressed control.
        pressed.reset();
        if (p) call(p, "pointerUp", [&] { p->pointerUp(pointerIn(p), target == p); });
    };
    const bool down = input->pointerPressed();
    const bool up = input->pointerReleased();
    const bool held = input->pointerHeld();
    // The flags carry no order, but held tells it. Pressed, released and still held means the
    // release came first; pressed, released and not held is a quick tap, whose release must wait
    // until after pointerDown below.
    if (up && down && held) release();  // an earlier press ended, a new one began
    if (down) {
        pressed.reset();
        // Whatever stops the pointer keeps the press from the game below (a panel's backdrop).
        if (hit) input->claimPointerPress();
        if (target) {
            pressed.set(target);
            call(target, "pointerDown", [&] { target->pointerDown(pointerIn(target)); });
        }
        for (const auto& e : entries)
            if (e.element != target) e.element->pointerDownElsewhere();
        // A press on no control (the panel around a field) keeps the focus
        // where it is, so a stray tap does not end a name being typed.
        if (target) setFocus(input, target->takesText() ? target : nullptr);
    }
    // Drags start the frame after the press, and are sent each held frame even if the pointer has
    // not moved.
    if (UiElement* p = pressed.get(); p && held && !down)
        call(p, "pointerDrag", [&] { p->pointerDrag(pointerIn(p)); });
    if (up && !(down && held)) release();
    // A pressed element that went away is forgotten, so it gets no pointerUp should it become
    // active again.
    if (pressed.element && !pressed.get()) pressed.reset();

    // Keyboard text for the focused field and the on-screen keyboard handle.
    UiTextInput text;
    text.text = input->textThisFrame();
    text.backspaces = input->backspacesThisFrame();
    text.submit = input->keyPressed(Key::Enter);
    if (UiElement* f = focused.get()) {
        call(f, "textInput", [&] { f->textInput(text); });
        // Handling the text may make the field ask to give up focus; taking the request here ends
        // it this frame instead of the next.
        if (auto* field = dynamic_cast<TextField*>(f); field && field->takeUnfocusRequest())
            setFocus(input, nullptr);
    }
    if (auto* field = dynamic_cast<TextField*>(focused.get()); field && field->canvas()) {
        // Where the field is on the screen, for a page's own text element.
        const UiRect r = field->rect();
        const Vec2 low = field->canvas()->canvasToScreen(r.min());
        const Vec2 high = field->canvas()->canvasToScreen({r.x + r.width, r.y + r.height});
        input->setTextInputArea(low, high - low, field->text());
    }
    if (keyboard && keyboard->status == KeyboardStatus::Visible) {
        // Backspaces apply before the new text. Each removes a whole UTF-8 character: in "aé" (61
        // C3 A9) the scan steps back over the continuation byte A9 to C3, and erasing from there
        // leaves "a".
        for (int i = 0; i < text.backspaces && !keyboard->text.empty(); ++i) {
            std::string& s = keyboard->text;
            std::size_t end = s.size() - 1;
            while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
            s.erase(end);
        }
        keyboard->text += text.text;
        // Text from the closing frame is already added, and Enter wins if Escape is pressed too.
        if (text.submit || input->keyPressed(Key::Escape)) {
            keyboard->status = text.submit ? KeyboardStatus::Done : KeyboardStatus::Canceled;
            if (!focused.get()) input->stopTextInput();
        }
    }
}

void Renderer::Impl::drawUi(const std::vector<Canvas*>& canvases) {
    detail::GpuState& g = *gpu;
    const std::vector<detail::UiEntry> entries = collectUi(canvases);
    if (entries.empty()) return;
    detail::bindColorOnly(g.screen);
    glViewport(0, 0, g.screen.width, g.screen.height);
    glDisable(GL_SCISSOR_TEST);
    // Paint order alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    const Mat4 pixels =
        g.screen.clipFlip() * glm::ortho(0.0f, static_cast<float>(g.screen.width), 0.0f,
                                         static_cast<float>(g.screen.height), -1.0f, 1.0f);
    g.quads.begin(pixels);
    const Canvas* current = nullptr;
    std::unique_ptr<ScreenPainter> painter;
    for (const auto& e : entries) {
        // Entries of one canvas follow each other, so a change of canvas is the moment to make its
        // painter. A canvas whose elements are all hidden is still counted.
        if (e.canvas != current) {
            current = e.canvas;
            painter = std::make_unique<ScreenPainter>(g, *current, stats);
            ++stats.canvases;
        }
        if (!e.element->visible) continue;
        UiElement* el = e.element;
        el->world().guarded(*el, "paint", [&] { el->paint(*painter); });
    }
    // Quads still waiting in the batch are sent now, while the screen is bound.
    g.quads.flush();
}

}  // namespace platform
