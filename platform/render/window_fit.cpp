/*
 * Sizes a window from the height share first, then from the width share if that came out too wide.
 */
#include "platform/render/window_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

WindowPlace fitWindow(DisplayArea usable, float aspect, float share) {
    const float maxW = std::max(1.0f, static_cast<float>(usable.width) * share);
    const float maxH = std::max(1.0f, static_cast<float>(usable.height) * share);
    float h = maxH;
    float w = h * aspect;
    // With 1000 by 2000 usable, share 0.5 and aspect 1, w starts at 1000, exceeds 500, and both
    // sides become 500.
    if (w > maxW) {
        w = maxW;
        h = w / aspect;
    }
    WindowPlace p;
    p.width = std::max(1, static_cast<int>(std::lround(w)));
    p.height = std::max(1, static_cast<int>(std::lround(h)));
    p.x = usable.x + (usable.width - p.width) / 2;
    p.y = usable.y + (usable.height - p.height) / 2;
    return p;
}

}  // namespace platform
