/*
 * Turns pointer positions into a value within a range and paints that value back as a bar with a
 * handle. A press or drag becomes a fraction of the width, then a value between the two ends, and
 * goes through setValue, so changes by pointer and by code share one clamp and one callback.
 * Painting goes the other way, from value to fraction.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/render/ui_painter.h"

namespace platform {

float Slider::clampValue(float v) const {
    // The two ends may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
}

void Slider::setValue(float v) {
    const float next = clampValue(v);
    if (next == value_) return;
    value_ = next;
    if (onValueChanged) {
        // Runs from a copy, so a handler may replace onValueChanged while it is being called.
        auto callback = onValueChanged;
        world().guarded(*this, "onValueChanged", [&] { callback(value_); });
    }
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // The range can change without value_ being clamped again, hence the clamp here.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::followPointer(const UiPointer& p) {
    const UiRect r = rect();
    if (r.width <= 0.0f) return;
    const float t = std::clamp((p.position.x - r.x) / r.width, 0.0f, 1.0f);
    // With a range of 10 to 20, a pointer a quarter of the way along gives t = 0.25 and the value
    // 12.5.
    setValue(minValue + t * (maxValue - minValue));
}

void Slider::pointerDown(const UiPointer& p) {
    if (!interactable) return;
    dragging_ = true;
    followPointer(p);
}

void Slider::pointerDrag(const UiPointer& p) {
    if (dragging_) followPointer(p);
}

void Slider::paint(UiPainter& painter) {
    const UiRect r = rect();
    const float track = r.height * 0.4f;
    const UiRect bar{r.x, r.y + (r.height - track) * 0.5f, r.width, track};
    painter.fill(bar, backgroundColor);
    const float t = normalizedValue();
    painter.fill({bar.x, bar.y, bar.width * t, bar.height}, fillColor);
    const float handle = r.height;
    painter.fill({r.x + r.width * t - handle * 0.5f, r.y, handle, r.height}, handleColor);
}

}  // namespace platform
