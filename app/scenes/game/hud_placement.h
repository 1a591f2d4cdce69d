#pragma once
// Where the HUD's five lines stand: in the bar over the top of the field, or,
// on a window wide enough that the band beside the field holds them, in a
// column beside the field's top left corner, where they cover no play.
// Looked at every frame, so a window resized or turned moves them at once.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/text_label.h"

namespace platform {
class Canvas;
class RectTransform;
}  // namespace platform

namespace app {

class HudPlacement : public platform::Component {
  public:
    // The field's width in the canvas's reference pixels.
    float fieldWidth = 1080.0f;
    // The band beside the field must be at least this wide (reference
    // pixels) to take the column.
    float columnWidth = 600.0f;
    // The column's first line this far below the top, and the gap between it
    // and the field (beyond the side wall's outer part).
    float columnTop = 84.0f;
    float columnGap = 110.0f;
    float lineStep = 76.0f;

    // The lines in the column's order, top first.
    void setLines(const std::vector<platform::TextLabel*>& lines);

  protected:
    void onLateUpdate() override;

  private:
    struct Line {
        platform::Ref<platform::TextLabel> label;
        platform::Vec2 anchorMin, anchorMax, pivot, position;
        platform::TextAlign alignment = platform::TextAlign::Center;
    };
    void place(bool beside);

    std::vector<Line> lines_;
    bool beside_ = false;
};

}  // namespace app
