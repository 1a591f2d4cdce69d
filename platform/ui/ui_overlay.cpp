// The canvases as the renderer's overlay: placed in its presentation area and
// painted element by element, one layer per canvas.

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/ui_state.h"
#include "platform/ui/ui_element.h"

namespace platform {

namespace {

// Walks depth first, an object's own elements before its children's, so the list comes out in
// paint order. An inactive or removed child leaves out everything below it.
void collectElements(GameObject& object, Canvas& canvas, std::vector<detail::UiEntry>& out) {
    for (const auto& c : object.components()) {
        if (c->isRemoved()) continue;
        if (auto* e = dynamic_cast<UiElement*>(c.get()); e && e->isActiveAndEnabled())
            out.push_back({e, &canvas});
    }
    for (GameObject* child : object.transform().children())
        if (child->activeInHierarchy() && !child->isRemoved()) collectElements(*child, canvas, out);
}

}  // namespace

std::vector<detail::UiEntry> detail::collectUi(const std::vector<Canvas*>& active) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : active)
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    // Stable, so canvases with equal sortOrder keep the order they had in `active`.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<UiEntry> out;
    for (Canvas* c : canvases) collectElements(c->gameObject(), *c, out);
    return out;
}

// Must run before each paint: it fills `placed`, the list paint draws from, and gives the canvases
// their screen areas.
void Ui::State::place(World& world, PixelRect letterbox, PixelRect window) {
    placed = world.findActiveComponents<Canvas>();
    for (Canvas* c : placed) c->setScreenAreas(letterbox, window);
}

void Ui::State::paint(OverlayLayers& layers) {
    const std::vector<detail::UiEntry> entries = detail::collectUi(placed);
    // Emptied so that no raw canvas pointers are kept until the next frame; painting again without
    // a new place draws nothing.
    placed.clear();
    const Canvas* current = nullptr;
    UiPainter* painter = nullptr;
    for (const auto& e : entries) {
        // Entries of one canvas stand together, so a change of canvas is the moment to begin its
        // layer. A canvas without elements gets none.
        if (e.canvas != current) {
            current = e.canvas;
            painter = &layers.beginLayer(current->screenArea(), current->scale());
        }
        // Skips this element alone; its children have entries of their own and are still painted.
        if (!e.element->visible) continue;
        UiElement* el = e.element;
        el->world().guarded(*el, "paint", [&] { el->paint(*painter); });
    }
}

}  // namespace platform
