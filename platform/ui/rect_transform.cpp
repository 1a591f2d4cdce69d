/*
 * Computes layout rectangles on demand by recursing up the parents and applying each RectTransform
 * on the way back down. Nothing is cached, so edits to anchors or sizes show in the next call.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace platform {

// Leaves pivot as it was, so position refers to whichever pivot is set.
void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::stretch(Vec2 aMin, Vec2 aMax, Vec4 insets) {
    anchorMin = aMin;
    anchorMax = aMax;
    pivot = {0.5f, 0.5f};
    // Insets (left, bottom, right, top) shrink the stretched area.
    sizeDelta = {-(insets.x + insets.z), -(insets.y + insets.w)};
    // Relies on the centred pivot set above. Insets of 10 left and 30 right in a 1000 wide parent
    // give size 960 and shift -10, so the element spans 10 to 970.
    anchoredPosition = {(insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f};
}

UiRect RectTransform::rectIn(const UiRect& parent) const {
    const Vec2 lo = parent.min() + anchorMin * parent.size();
    const Vec2 hi = parent.min() + anchorMax * parent.size();
    const Vec2 size = (hi - lo) + sizeDelta;
    const Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const Vec2 origin = pivotAt - pivot * size;
    return {origin.x, origin.y, size.x, size.y};
}

UiRect layoutRectOf(const GameObject& object) {
    // A canvas ends the walk, even if its object also has a parent or a RectTransform.
    if (const Canvas* c = object.getComponent<Canvas>()) return c->rect();
    const GameObject* parent = object.transform().parent();
    const UiRect parentRect = parent ? layoutRectOf(*parent) : UiRect{0.0f, 0.0f, 1080.0f, 1920.0f};
    if (const auto* rt = object.getComponent<RectTransform>()) return rt->rectIn(parentRect);
    return parentRect;
}

Canvas* canvasOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->transform().parent())
        if (Canvas* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace platform
