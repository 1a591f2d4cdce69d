/*
 * Builds the menus' widgets as trees of objects under a given parent. label() is the base that
 * button() and panel() use for their texts, while rounded pictures come from made_looks by size
 * and colour. A panel is a dimmed root holding a box; callers fill the box through boxOf() and
 * show or hide the root.
 */
#include "app/scenes/menu/menu_style.h"

#include <algorithm>

#include "app/scenes/menu/made_looks.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace app::menu_style {

using platform::GameObject;
using platform::Rgba;
using platform::Vec2;

// Alpha is kept and only the upper end is limited. kAccent times 1.25 gives 0.4375, 1 (from
// 1.0625) and 1, so a bright colour shifts towards white.
Rgba scaled(Rgba c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

WindowCanvas windowCanvas(platform::World& world, const char* name) {
    GameObject& canvas = world.createObject(name);
    canvas.addComponent<platform::Canvas>().fitLetterbox = false;
    GameObject& field = world.createObject("Field", &canvas);
    field.addComponent<platform::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {1080, 1920});
    return {canvas, field};
}

platform::TextLabel& label(GameObject& parent, const char* name, std::string text, Vec2 anchor,
                           Vec2 position, Vec2 size, float fontSize, Rgba color,
                           platform::TextAlign align) {
    GameObject& o = parent.world().createObject(name, &parent);
    auto& rt = o.addComponent<platform::RectTransform>();
    rt.place(anchor, position, size);
    // The pivot equals the anchor, so a label anchored at the top centre hangs from its own top
    // edge, and `position` runs from edge to edge.
    rt.pivot = anchor;
    auto& l = o.addComponent<platform::TextLabel>(std::move(text), fontSize, color);
    l.alignment = align;
    return l;
}

platform::Button& button(GameObject& parent, const char* name, std::string caption, Vec2 anchor,
                         Vec2 position, Rgba color, std::function<void()> onClick, Vec2 size) {
    GameObject& o = parent.world().createObject(name, &parent);
    o.addComponent<platform::RectTransform>().place(anchor, position, size);
    auto& b = o.addComponent<platform::Button>(std::move(onClick));
    b.image = made_looks::box(parent.world(), made_looks::buttonBox(size));
    b.normalColor = color;
    b.hoverColor = scaled(color, 1.25f);
    b.pressedColor = scaled(color, 0.7f);
    // The caption is 45% of the button's height, at most 64: a height of 150 would give 67.5 and
    // is cut to 64, while 130 gives 58.5.
    auto& text = label(o, "Caption", std::move(caption), {0.5f, 0.5f}, {0.0f, 0.0f}, size,
                       std::min(64.0f, size.y * 0.45f), kButtonText);
    text.style = platform::FontStyle::Bold;
    return b;
}

GameObject& panel(GameObject& canvas, const char* name, const char* title, Vec2 boxSize,
                  Rgba titleColor) {
    platform::World& world = canvas.world();
    GameObject& root = world.createObject(name, &canvas);
    root.addComponent<platform::RectTransform>().stretch();
    root.addComponent<platform::UiImage>(Rgba{0.0f, 0.0f, 0.05f, 0.7f});

    GameObject& box = world.createObject("Box", &root);
    box.addComponent<platform::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.0f}, boxSize);
    // Opaque, so that no button of the screen below shows through the box.
    box.addComponent<platform::UiImage>(
        Rgba{}, made_looks::box(world, made_looks::panelBox(boxSize, titleColor)));
    label(box, "Title", title, {0.5f, 1.0f}, {0.0f, -50.0f}, {boxSize.x - 80.0f, 130.0f}, 96.0f,
          titleColor)
        .style = platform::FontStyle::Bold;
    // Hidden from the start; callers can still add to the box and later call setActive(true) on
    // the root.
    root.setActive(false);
    return root;
}

// Looks at direct children only and takes the first named "Box", so renaming the box in panel()
// breaks this search. Without a match the panel itself is returned, and contents would land on the
// dimmed root.
GameObject& boxOf(GameObject& panel) {
    for (GameObject* child : panel.transform().children())
        if (child->name() == "Box") return *child;
    return panel;
}

}  // namespace app::menu_style
