#pragma once
// What the renderer draws over its cameras each frame, before presenting:
// the user interface's canvases, laid out by the module that owns them.
//
// The renderer holds the overlay weakly (Renderer::setOverlay), so either
// may go first. Each time it measures the window (start of a frame, and again
// before drawing) it calls place(); in a drawn frame it then calls paint(),
// which paints layer by layer, each in its own area and scale.

#include "platform/render/render_texture.h"
#include "platform/render/ui_painter.h"

namespace platform {

class World;

// The layers of one frame's overlay, painted bottom first.
class OverlayLayers {
  public:
    virtual ~OverlayLayers() = default;
    // A painter for the next layer: reference pixels scaled by `scale` and
    // placed with their origin at the bottom left of `area` (window pixels).
    virtual UiPainter& beginLayer(PixelRect area, float scale) = 0;
};

class ScreenOverlay {
  public:
    virtual ~ScreenOverlay() = default;
    // The presentation area (letterbox) and the whole window, in window
    // pixels with origin bottom left.
    virtual void place(World& world, PixelRect letterbox, PixelRect window) = 0;
    // Paints what the last place() found.
    virtual void paint(OverlayLayers& layers) = 0;
};

}  // namespace platform
