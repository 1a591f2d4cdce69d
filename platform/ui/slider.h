#pragma once
// A horizontal slider: pressing anywhere on it sets the value from the
// pointer's x position, and the value follows the pointer while it is held
// (even outside the slider). onValueChanged runs whenever the value changes.

#include <functional>

#include "platform/core/math.h"
#include "platform/ui/ui_element.h"

namespace platform {

class Slider : public UiElement {
  public:
    Slider() = default;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    std::function<void(float)> onValueChanged;

    Rgba backgroundColor{0.25f, 0.25f, 0.25f, 1.0f};
    Rgba fillColor{0.3f, 0.7f, 1.0f, 1.0f};
    Rgba handleColor{1.0f, 1.0f, 1.0f, 1.0f};

    [[nodiscard]] float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); calls
    // onValueChanged when it changes.
    void setValue(float v);
    // Without calling onValueChanged.
    void setValueWithoutNotify(float v);
    // 0..1 position of the value in the range.
    [[nodiscard]] float normalizedValue() const;
    [[nodiscard]] bool isDragging() const { return dragging_; }

    void paint(UiPainter& painter) override;
    [[nodiscard]] bool interactive() const override { return true; }
    void pointerDown(const UiPointer& p) override;
    void pointerDrag(const UiPointer& p) override;
    void pointerUp(const UiPointer&, bool) override { dragging_ = false; }

  private:
    [[nodiscard]] float clampValue(float v) const;
    void followPointer(const UiPointer& p);

    float value_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace platform
