/*
 * Paints shapes by signed distance. The fill and stroke methods hand a distance function and a
 * bounding box to fillShape, which passes them to fillShapeShaded; there the distance at each
 * pixel centre becomes a coverage, and blend lays the colour over what is already in the buffer.
 * Later shapes therefore cover earlier ones. glow works out its own coverage and calls blend
 * directly. toImage copies the buffer out and leaves the canvas as it was.
 */
#include "assets/sprites/pixel_canvas.h"

#include <algorithm>
#include <cmath>

namespace sprites {

PixelCanvas::PixelCanvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              Rgba{0.0f, 0.0f, 0.0f, 0.0f}) {}

// Source-over blending with straight alpha. There is no bounds check, so callers must clip x and y
// to the canvas first. Over a transparent pixel the result keeps the pure source colour and only
// its alpha is reduced, so soft edges do not darken.
void PixelCanvas::blend(int x, int y, Rgba c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    // Past this line a is above zero, and so is outA, by which mix divides.
    if (a <= 0.0f) return;
    Rgba& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
    const float outA = a + d.a * (1.0f - a);
    auto mix = [&](float s, float dst) { return (s * a + dst * d.a * (1.0f - a)) / outA; };
    // The old d.a is used for all channels, since the new value is complete before it is stored.
    // Red at alpha 0.5 over opaque blue gives (0.5, 0, 0.5) with alpha 1.
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA};
}

void PixelCanvas::fillShapeShaded(const std::function<float(Vec2)>& distance,
                                  const std::function<Rgba(Vec2)>& shade, Vec2 min, Vec2 max) {
    int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
    if (max.x > min.x && max.y > min.y) {
        // The margin of two pixels takes in the soft edge outside the box, and the clamping keeps
        // the indices valid for blend.
        x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 2);
        y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 2);
        x1 = std::min(width_, static_cast<int>(std::ceil(max.x)) + 2);
        y1 = std::min(height_, static_cast<int>(std::ceil(max.y)) + 2);
    }
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // An edge on a pixel border stays crisp: for a rectangle starting at x = 2, pixel 2
            // has its centre 0.5 inside and gets 1, while pixel 1 has its centre 0.5 outside and
            // gets 0.
            const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage > 0.0f) blend(x, y, shade(p), coverage);
        }
    }
}

void PixelCanvas::fillShape(const std::function<float(Vec2)>& distance, Rgba colour, Vec2 min,
                            Vec2 max) {
    fillShapeShaded(
        distance, [colour](Vec2) { return colour; }, min, max);
}

void PixelCanvas::fillRect(Vec2 min, Vec2 max, Rgba colour) {
    fillRoundedRect(min, max, 0.0f, colour);
}

void PixelCanvas::fillRoundedRect(Vec2 min, Vec2 max, float radius, Rgba colour) {
    fillShape([=](Vec2 p) { return roundedRectDistance(p, min, max, radius); }, colour, min, max);
}

void PixelCanvas::fillCircle(Vec2 centre, float radius, Rgba colour) {
    fillShape([=](Vec2 p) { return glm::length(p - centre) - radius; }, colour,
              centre - Vec2(radius), centre + Vec2(radius));
}

void PixelCanvas::fillTriangle(Vec2 a, Vec2 b, Vec2 c, Rgba colour) {
    fillShape([=](Vec2 p) { return triangleDistance(p, a, b, c); }, colour,
              glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)));
}

void PixelCanvas::strokeLine(Vec2 from, Vec2 to, float thickness, Rgba colour) {
    // Without the padding a level or upright line would have a box with no area, and the whole
    // canvas would be visited.
    const Vec2 pad(thickness);
    fillShape([=](Vec2 p) { return segmentDistance(p, from, to) - thickness * 0.5f; }, colour,
              glm::min(from, to) - pad, glm::max(from, to) + pad);
}

void PixelCanvas::glow(Vec2 centre, float radius, Rgba colour, float falloffPower) {
    const int x0 = std::max(0, static_cast<int>(centre.x - radius) - 1);
    const int y0 = std::max(0, static_cast<int>(centre.y - radius) - 1);
    const int x1 = std::min(width_, static_cast<int>(centre.x + radius) + 2);
    const int y1 = std::min(height_, static_cast<int>(centre.y + radius) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = glm::length(Vec2{x + 0.5f, y + 0.5f} - centre) / radius;
            // The test also keeps the base of pow positive, as a negative base with a power such
            // as 1.5 gives NaN. With power 2, a pixel halfway out gets a quarter of the colour's
            // alpha.
            if (d < 1.0f) blend(x, y, colour, std::pow(1.0f - d, falloffPower));
        }
    }
}

platform::Image PixelCanvas::toImage(std::string name) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (const Rgba& p : pixels_) {
        bytes.push_back(platform::toByte(p.r));
        bytes.push_back(platform::toByte(p.g));
        bytes.push_back(platform::toByte(p.b));
        bytes.push_back(platform::toByte(p.a));
    }
    return platform::Image::fromPixels(width_, height_, std::move(bytes), std::move(name));
}

// Measures to an inner box shrunk by the radius, then subtracts the radius, which rounds the
// corners. For a box 0..10 with radius 2, the point (10, 5) gives q = (2, -3) and distance 0,
// while the corner (10, 10) gives 2.83 - 2 = 0.83, outside. The radius must not exceed half the
// shorter side.
float roundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius) {
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 half = (max - min) * 0.5f - Vec2(radius);
    const Vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t to the ends gives strokes their round caps. When both ends coincide t is 0, so
    // the stroke becomes a dot.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float triangleDistance(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float edge =
        std::min({segmentDistance(p, a, b), segmentDistance(p, b, c), segmentDistance(p, c, a)});
    auto side = [](Vec2 p1, Vec2 p2, Vec2 q) {
        return (p2.x - p1.x) * (q.y - p1.y) - (p2.y - p1.y) * (q.x - p1.x);
    };
    const float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
    // Equal signs on all three sides mean inside; accepting both signs lets callers give the
    // corners in either winding.
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -edge : edge;
}

}  // namespace sprites
