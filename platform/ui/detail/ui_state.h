#pragma once
// The Ui module's state, shared by its implementation files. It is also the
// overlay the renderer draws, held by the renderer weakly.

#include <memory>
#include <vector>

#include "platform/render/screen_overlay.h"
#include "platform/ui/on_screen_keyboard.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_element.h"

namespace platform {

class Canvas;
class Component;
class Input;

namespace detail {

struct UiEntry {
    UiElement* element;
    Canvas* canvas;
};

// Weak hold on a component across frames.
struct ElementHandle {
    std::weak_ptr<Component> component;
    UiElement* element = nullptr;
    [[nodiscard]] UiElement* get() const;
    void set(UiElement* e);
    void reset() { *this = {}; }
};

// The elements of `canvases` that are active and enabled, in drawing order:
// canvases by ascending sortOrder, then hierarchy order.
[[nodiscard]] std::vector<UiEntry> collectUi(const std::vector<Canvas*>& canvases);

}  // namespace detail

struct Ui::State : ScreenOverlay {
    detail::ElementHandle hovered;
    detail::ElementHandle pressed;
    detail::ElementHandle focused;
    Vec2 pressPoint{0.0f};  // where the held press began, in screen pixels
    std::shared_ptr<OnScreenKeyboard::State> keyboard;
    // The canvases of the last place(), painted by the next paint().
    std::vector<Canvas*> placed;

    [[nodiscard]] bool keyboardVisible() const {
        return keyboard && keyboard->status == KeyboardStatus::Visible;
    }

    // ui_routing.cpp
    void route(World& world);
    void setFocus(Input* input, UiElement* element);
    // The steps of route(): focus asked for by code, then the pointer (hover,
    // press, drag, release), then typed text for the focused field and the
    // on-screen keyboard.
    void takeFocusRequests(Input* input, const std::vector<detail::UiEntry>& entries);
    void routePointer(Input& input, const std::vector<detail::UiEntry>& entries);
    // A press of this frame on `target` (the control taking it, if any), over
    // `hit` (the topmost element stopping the pointer).
    void pressAt(Input& input, const std::vector<detail::UiEntry>& entries, UiElement* hit,
                 UiElement* target);
    // A press held and moved on a control in a list that scrolls: the list's
    // drag once it has moved far enough.
    void handOverToScroll(Vec2 screenPoint);
    void routeWheel(Input& input, UiElement* hit);
    void routeText(Input& input);
    void typeOnKeyboard(Input& input, const UiTextInput& text);

    // ui_overlay.cpp
    void place(World& world, PixelRect letterbox, PixelRect window) override;
    void paint(OverlayLayers& layers) override;
};

}  // namespace platform
