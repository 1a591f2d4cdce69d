#pragma once
// What user-interface elements draw with. The renderer's implementation turns
// these calls into batched quads in screen pixels; coordinates here are the
// canvas's reference pixels (origin bottom left, y upwards).

#include <cstdint>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/image.h"

namespace platform {

struct UiRect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] Vec2 min() const { return {x, y}; }
    [[nodiscard]] Vec2 max() const { return {x + width, y + height}; }
    [[nodiscard]] Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] Vec2 size() const { return {width, height}; }
    [[nodiscard]] bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

enum class TextAlign : std::uint8_t {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

enum class FontStyle : std::uint8_t { Regular, Bold };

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

}  // namespace platform
