#pragma once
// Layout of user-interface objects inside their parent's rectangle.
//
// Units are canvas reference pixels (see Canvas); the origin is the bottom
// left and y grows upwards. The parent rectangle is the one of the nearest
// ancestor object that has a RectTransform, else the canvas's rectangle.
//
// Anchors are fractions of the parent rectangle (0,0 bottom left, 1,1 top
// right). With both anchors at one point the element has `sizeDelta` as its
// size and its pivot sits `anchoredPosition` away from that point; with
// anchors apart, the element stretches between them and `sizeDelta` is added
// to that stretched size. `pivot` (fractions of the element's own size) is
// the point placed by anchoredPosition.
//
//   centred 400×120 button, 300 px above the middle:
//     rt.anchorMin = rt.anchorMax = {0.5f, 0.5f}; rt.sizeDelta = {400, 120};
//     rt.anchoredPosition = {0, 300};
//   full-width bar 100 px high along the top:
//     rt.anchorMin = {0, 1}; rt.anchorMax = {1, 1}; rt.pivot = {0.5f, 1};
//     rt.sizeDelta = {0, 100};
//
// An object without a RectTransform fills its parent rectangle.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/ui_painter.h"

namespace platform {

class Canvas;
class GameObject;

class RectTransform : public Component {
  public:
    RectTransform() { disableFrameCalls(); }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Convenience: a fixed-size element (anchors together at `anchor`).
    void place(Vec2 anchor, Vec2 position, Vec2 size);
    // Convenience: stretched between the anchors with these insets (left, bottom, right, top).
    void stretch(Vec2 aMin = {0, 0}, Vec2 aMax = {1, 1}, Vec4 insets = Vec4(0.0f));

    // The layout size (sizeDelta for a fixed-size element).
    [[nodiscard]] Vec2 size() const { return sizeDelta; }
    void setSize(Vec2 size) { sizeDelta = size; }

    // This element's rectangle inside `parent`.
    [[nodiscard]] UiRect rectIn(const UiRect& parent) const;
};

// The rectangle of an object in its canvas's reference pixels (walking up to
// the canvas), and the canvas it belongs to (null when it is under none).
UiRect layoutRectOf(const GameObject& object);
Canvas* canvasOf(const GameObject& object);

}  // namespace platform
