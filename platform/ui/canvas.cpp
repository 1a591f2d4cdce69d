/*
 * Converts between window pixels and reference pixels, recomputing area and scale on each call so
 * changed fields apply at once.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform {

PixelRect Canvas::screenArea() const {
    if (reported_) return fitLetterbox ? letterbox_ : window_;
    const ScreenInfo& s = world().screen();
    return {0, 0, s.width, s.height};
}

float Canvas::scale() const {
    const PixelRect a = screenArea();
    // A scale of 1 keeps rect() and screenToCanvas() from dividing by zero.
    if (referenceWidth <= 0.0f || referenceHeight <= 0.0f || a.width <= 0 || a.height <= 0)
        return 1.0f;
    // The smaller ratio keeps the whole reference visible: a 1080 by 2400 area gives 1, and rect()
    // becomes 1080 by 2400.
    return std::min(a.width / referenceWidth, a.height / referenceHeight);
}

UiRect Canvas::rect() const {
    const PixelRect a = screenArea();
    const float s = scale();
    return {0.0f, 0.0f, a.width / s, a.height / s};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
    const PixelRect a = screenArea();
    return Vec2(a.x, a.y) + p * scale();
}

Vec2 Canvas::screenToCanvas(Vec2 p) const {
    const PixelRect a = screenArea();
    return (p - Vec2(a.x, a.y)) / scale();
}

}  // namespace platform
