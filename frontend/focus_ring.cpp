/*
 * Builds the ring as a child object the first time a button shows it, and afterwards only switches
 * that child on and off. No pointer to it is stored: later calls find it by its name among the
 * button's children.
 */
#include "frontend/focus_ring.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace frontend::focus_ring {

namespace {

constexpr const char* kName = "FocusRing";

platform::GameObject* ringOf(const platform::Button& button) {
    for (platform::GameObject* child : button.gameObject().transform().children())
        if (child->name() == kName) return child;
    return nullptr;
}

// Four bars framing the parent's rectangle from `from` to `to` reference
// pixels outside its edges; the side bars cover the corners.
void addBand(platform::GameObject& ring, float from, float to, platform::Rgba color) {
    using platform::Vec2;
    using platform::Vec4;
    struct Bar {
        Vec2 anchorMin, anchorMax;
        Vec4 insets;  // left, bottom, right, top
    };
    // Insets count inward from the anchored edges, so negative ones reach outside. With from 6 and
    // to 12, the left bar runs from x -12 to -6, and from 12 below the button to 12 above it.
    const Bar bars[] = {
        {{0, 0}, {0, 1}, {-to, -to, from, -to}},      // left
        {{1, 0}, {1, 1}, {from, -to, -to, -to}},      // right
        {{0, 0}, {1, 0}, {-from, -to, -from, from}},  // bottom
        {{0, 1}, {1, 1}, {-from, from, -from, -to}},  // top
    };
    for (const Bar& b : bars) {
        platform::GameObject& o = ring.world().createObject("Bar", &ring);
        o.addComponent<platform::RectTransform>().stretch(b.anchorMin, b.anchorMax, b.insets);
        // The bars are only drawn; they must not take clicks from what lies beneath them.
        o.addComponent<platform::UiImage>(color).blocksPointer = false;
    }
}

}  // namespace

void show(platform::Button& button) {
    if (platform::GameObject* ring = ringOf(button)) {
        ring->setActive(true);
        return;
    }
    platform::GameObject& ring = button.world().createObject(kName, &button.gameObject());
    ring.addComponent<platform::RectTransform>().stretch();
    addBand(ring, 0.0f, kInnerWidth, kInnerColor);
    // Starts where the inner band ends, so the two never overlap.
    addBand(ring, kInnerWidth, kInnerWidth + kOuterWidth, kOuterColor);
}

void hide(platform::Button& button) {
    if (platform::GameObject* ring = ringOf(button)) ring->setActive(false);
}

}  // namespace frontend::focus_ring
