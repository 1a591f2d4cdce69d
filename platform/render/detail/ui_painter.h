#pragma once
// What user-interface elements draw with. The renderer's implementation turns
// these calls into batched quads in screen pixels; coordinates here are the
// canvas's reference pixels.

#include <string_view>

#include "platform/core/math.h"
#include "platform/render/image.h"
#include "platform/render/ui/rect_transform.h"
#include "platform/render/ui/text_label.h"

namespace platform::detail {

struct TextStyle {
    float fontSize = 48.0f;
    Rgba color;
    TextAlign align = TextAlign::Center;
    FontStyle style = FontStyle::Regular;
    bool wrap = false;
};

class UiPainter {
  public:
    virtual ~UiPainter() = default;
    // Fills `rect` with `image` (upright; uv 0,0 is the image's top left) or
    // plain colour, multiplied by `color`.
    virtual void fill(const UiRect& rect, Rgba color, const Image* image = nullptr,
                      Vec2 uvMin = {0.0f, 0.0f}, Vec2 uvMax = {1.0f, 1.0f}) = 0;
    // Draws text laid out in `rect`; returns the box the laid-out lines take
    // (advance widths, line heights), in reference pixels.
    virtual UiRect text(const UiRect& rect, std::string_view text, const TextStyle& style) = 0;
};

}  // namespace platform::detail
