/*
 * Keeps the HUD lines in one of two placements and switches between them as the canvas width
 * changes. The bar placement is recorded from the labels when they are handed over; the column
 * placement is computed afresh from their order. The late update compares the width with the
 * current state, and the rects are written only on a change.
 */
#include "app/scenes/game/hud_placement.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace app {

// Pass non-null labels while they stand in the bar: whatever they hold now is what a return to the
// bar restores.
void HudPlacement::setLines(const std::vector<platform::TextLabel*>& lines) {
    lines_.clear();
    for (platform::TextLabel* l : lines) {
        const platform::RectTransform* rt = l->rectTransform();
        if (!rt) continue;
        lines_.push_back(
            {*l, rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, l->alignment});
    }
    beside_ = false;
}

void HudPlacement::onLateUpdate() {
    const platform::Canvas* canvas = platform::canvasOf(gameObject());
    if (!canvas) return;
    const float band = (canvas->rect().width - fieldWidth) * 0.5f;
    // With the defaults the column needs a canvas 2280 wide: (2280 - 1080) / 2 = 600.
    const bool beside = band >= columnWidth;
    if (beside != beside_) place(beside);
}

void HudPlacement::place(bool beside) {
    beside_ = beside;
    float y = -columnTop;
    for (Line& line : lines_) {
        platform::TextLabel* label = line.label.get();
        platform::RectTransform* rt = label ? label->rectTransform() : nullptr;
        if (!rt) continue;
        if (beside) {
            // From the top left corner of the field, out to the left.
            rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
            rt->pivot = {1.0f, 1.0f};
            rt->anchoredPosition = {-columnGap, y};
            label->alignment = platform::TextAlign::Right;
            // Steps only past labels still there, so a vanished one leaves no gap: -84, -160,
            // -236.
            y -= lineStep;
        } else {
            rt->anchorMin = line.anchorMin;
            rt->anchorMax = line.anchorMax;
            rt->pivot = line.pivot;
            rt->anchoredPosition = line.position;
            label->alignment = line.alignment;
        }
    }
}

}  // namespace app
