/*
 * Fills an image element's rectangle with its picture or plain colour, shrunk to the picture's
 * shape when asked.
 */
#include "platform/ui/ui_image.h"

#include <algorithm>

#include "platform/render/ui_painter.h"

namespace platform {

void UiImage::paint(UiPainter& painter) {
    if (color.a <= 0.0f) return;
    UiRect r = rect();
    if (preserveAspect && !image.empty() && r.width > 0.0f && r.height > 0.0f) {
        const float imageAspect = static_cast<float>(image.width()) / image.height();
        // A 200 by 100 image in a 100 by 100 rectangle has aspect 2: w = min(100, 200) = 100, h =
        // 50, and y moves by 25.
        const float w = std::min(r.width, r.height * imageAspect);
        const float h = w / imageAspect;
        r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    painter.fill(r, color, image.empty() ? nullptr : &image);
}

}  // namespace platform
