#pragma once
// A button: a coloured (optionally textured) rectangle that calls onClick
// when pressed and released over it (mouse click or tap). Its colour follows
// the pointer: normal, hovered (a mouse over it) and pressed. Caption text
// is a TextLabel on a child object (or pass one to the constructor).

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/image.h"
#include "platform/ui/ui_element.h"

namespace platform {

class Button : public UiElement {
  public:
    Button() = default;
    explicit Button(std::function<void()> callback) : onClick(std::move(callback)) {}

    std::function<void()> onClick;
    bool interactable = true;
    Image image;
    Rgba normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Rgba hoverColor{0.9f, 0.9f, 0.9f, 1.0f};
    Rgba pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
    Rgba disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    [[nodiscard]] bool isHovered() const { return hovered_; }
    [[nodiscard]] bool isPressed() const { return pressed_; }
    // The colour drawn now.
    [[nodiscard]] Rgba currentColor() const;
    // Calls onClick as a click would (when interactable).
    void click();

    void paint(UiPainter& painter) override;
    [[nodiscard]] bool interactive() const override { return true; }
    void pointerEnter(const UiPointer&) override { hovered_ = true; }
    void pointerExit(const UiPointer&) override { hovered_ = false; }
    void pointerDown(const UiPointer&) override;
    void pointerUp(const UiPointer&, bool inside) override;

  protected:
    void onDisable() override;

  private:
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace platform
