#pragma once
// A small software painter for the game's sprites: anti-aliased shapes
// blended over a transparent RGBA buffer, then handed over as an Image.
// Coordinates are pixels, x to the right and y downwards from the top-left
// corner; a pixel's centre is at (x + 0.5, y + 0.5).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/image.h"

namespace sprites {

using platform::Rgba;
using platform::Vec2;

class PixelCanvas {
  public:
    PixelCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints `colour` where `distance` (signed, pixels; negative inside) says
    // the shape is, with one pixel of soft edge. Only pixels within the box
    // `min`..`max` are visited (the whole canvas when the box is empty).
    void fillShape(const std::function<float(Vec2)>& distance, Rgba colour, Vec2 min = {},
                   Vec2 max = {});
    // Like fillShape, with the colour chosen per pixel.
    void fillShapeShaded(const std::function<float(Vec2)>& distance,
                         const std::function<Rgba(Vec2)>& shade, Vec2 min = {}, Vec2 max = {});

    void fillRect(Vec2 min, Vec2 max, Rgba colour);
    void fillRoundedRect(Vec2 min, Vec2 max, float radius, Rgba colour);
    void fillCircle(Vec2 centre, float radius, Rgba colour);
    void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Rgba colour);
    void strokeLine(Vec2 from, Vec2 to, float thickness, Rgba colour);
    // A disc whose alpha falls from the centre to nothing at `radius`.
    void glow(Vec2 centre, float radius, Rgba colour, float falloffPower = 2.0f);

    platform::Image toImage(std::string name) const;

  private:
    void blend(int x, int y, Rgba colour, float coverage);

    int width_;
    int height_;
    std::vector<Rgba> pixels_;  // straight (not premultiplied) alpha
};

// Signed distances, in pixels, negative inside.
float roundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius);
float segmentDistance(Vec2 p, Vec2 a, Vec2 b);
float triangleDistance(Vec2 p, Vec2 a, Vec2 b, Vec2 c);

}  // namespace sprites
