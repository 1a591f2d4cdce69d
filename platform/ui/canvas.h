#pragma once
// A screen-space canvas: the root of a user interface. Objects below the
// canvas's object carry the UI elements.
//
// Layout happens in reference pixels (default 1080 × 1920, portrait). The
// canvas scales uniformly to fit its screen area (the letterboxed
// presentation area, or the whole window when fitLetterbox is false); when
// that area's shape differs from the reference, the canvas rectangle grows in
// the free direction, so anchored elements follow the edges.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/render_texture.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class Canvas : public Component {
  public:
    Canvas() { disableFrameCalls(); }

    float referenceWidth = 1080.0f;
    float referenceHeight = 1920.0f;
    int sortOrder = 0;  // canvases draw in ascending order
    bool fitLetterbox = true;

    // Screen pixels per reference pixel.
    [[nodiscard]] float scale() const;
    // The canvas rectangle in reference pixels (origin 0,0).
    [[nodiscard]] UiRect rect() const;
    // The screen area covered, in window pixels with origin bottom left.
    [[nodiscard]] PixelRect screenArea() const;
    [[nodiscard]] Vec2 canvasToScreen(Vec2 canvasPoint) const;
    [[nodiscard]] Vec2 screenToCanvas(Vec2 screenPoint) const;

    // Kept current by the renderer. Before it reports, the whole world.screen().
    void setScreenAreas(PixelRect letterbox, PixelRect window) {
        letterbox_ = letterbox;
        window_ = window;
        reported_ = true;
    }

  private:
    PixelRect letterbox_{};
    PixelRect window_{};
    bool reported_ = false;
};

}  // namespace platform
