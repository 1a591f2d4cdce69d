/*
 * Builds a power-up picture in two steps: capsule paints the shaded body in the colour of the
 * kind, then the matching case of powerUp draws the emblem over it. The body is opaque, so it has
 * to come first. Emblems are placed by pixel offsets from a shared centre (cx, cy) on a canvas of
 * one fixed size.
 */
#include <cmath>

#include "assets/sprites/game_sprites.h"
#include "assets/sprites/pixel_canvas.h"

namespace sprites {
namespace {

constexpr int kW = 112, kH = 56;
const Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void capsule(PixelCanvas& c, Rgba colour) {
    const Vec2 min{2.0f, 2.0f}, max{kW - 2.0f, kH - 2.0f};
    c.fillRoundedRect(min, max, kH * 0.5f - 2.0f, {0.08f, 0.08f, 0.12f, 1.0f});
    const Vec2 inMin{5.0f, 5.0f}, inMax{kW - 5.0f, kH - 5.0f};
    // The inner body is inset 3 pixels further than the dark one, which remains visible as a rim.
    // Both radii are half their box's height, so the ends are half circles.
    c.fillShapeShaded(
        [=](Vec2 p) { return roundedRectDistance(p, inMin, inMax, kH * 0.5f - 5.0f); },
        [=](Vec2 p) {
            const float t = p.y / kH;
            // Brightness runs from 1.25 at the top to 0.65 at the bottom; the min calls below stop
            // bright channels from passing 1.
            const float k = 1.25f - 0.6f * t;
            return Rgba{std::min(1.0f, colour.r * k), std::min(1.0f, colour.g * k),
                        std::min(1.0f, colour.b * k), 1.0f};
        });
    c.fillRoundedRect({16.0f, 8.0f}, {kW - 16.0f, 15.0f}, 3.5f, {1.0f, 1.0f, 1.0f, 0.45f});
}

// direction is 1 for a head pointing right and -1 for left; the base lies 13 pixels behind the
// tip.
void arrowHead(PixelCanvas& c, Vec2 tip, float direction, Rgba colour) {
    const float len = 13.0f, half = 10.0f;
    c.fillTriangle(tip, tip + Vec2(-direction * len, -half), tip + Vec2(-direction * len, half),
                   colour);
}

}  // namespace

// The switch has no default, so a new kind needs its own case, or its image stays fully
// transparent.
platform::Image powerUp(PowerUpKind kind) {
    PixelCanvas c(kW, kH);
    const float cx = kW * 0.5f, cy = kH * 0.5f + 2.0f;
    switch (kind) {
        case PowerUpKind::Wider:  // <-> on green
            capsule(c, {0.2f, 0.8f, 0.3f, 1.0f});
            // The shaft ends 1 pixel inside each head, whose base is at 38 - 13 = 25 from the
            // centre, so its round caps are hidden.
            c.strokeLine({cx - 26.0f, cy}, {cx + 26.0f, cy}, 6.0f, kWhite);
            arrowHead(c, {cx - 38.0f, cy}, -1.0f, kWhite);
            arrowHead(c, {cx + 38.0f, cy}, 1.0f, kWhite);
            break;
        case PowerUpKind::Narrower:  // >|< on red
            capsule(c, {0.9f, 0.2f, 0.22f, 1.0f});
            arrowHead(c, {cx - 6.0f, cy}, 1.0f, kWhite);
            arrowHead(c, {cx + 6.0f, cy}, -1.0f, kWhite);
            c.strokeLine({cx - 34.0f, cy}, {cx - 18.0f, cy}, 6.0f, kWhite);
            c.strokeLine({cx + 18.0f, cy}, {cx + 34.0f, cy}, 6.0f, kWhite);
            break;
        case PowerUpKind::Lightning: {  // a bolt on violet
            capsule(c, {0.55f, 0.3f, 0.95f, 1.0f});
            const Rgba bolt{1.0f, 0.93f, 0.3f, 1.0f};
            c.fillTriangle({cx + 6.0f, cy - 20.0f}, {cx - 12.0f, cy + 3.0f}, {cx + 2.0f, cy + 1.0f},
                           bolt);
            c.fillTriangle({cx - 4.0f, cy + 20.0f}, {cx + 12.0f, cy - 3.0f}, {cx - 2.0f, cy - 1.0f},
                           bolt);
            // Joins the outer corners of the upper and lower halves across the middle of the bolt.
            c.fillTriangle({cx - 12.0f, cy + 3.0f}, {cx + 12.0f, cy - 3.0f}, {cx + 2.0f, cy + 1.0f},
                           bolt);
            break;
        }
        case PowerUpKind::MultiBall:  // three balls on blue
            capsule(c, {0.15f, 0.5f, 1.0f, 1.0f});
            for (float dx : {-20.0f, 0.0f, 20.0f}) {
                // Lifts the middle ball 9 pixels above its neighbours. The comparison is exact
                // because dx comes straight from the literals.
                const float dy = dx == 0.0f ? -5.0f : 4.0f;
                // The dark disc is 1.5 pixels larger than the white one and shows as an outline
                // against the body.
                c.fillCircle({cx + dx, cy + dy}, 9.0f, {0.1f, 0.1f, 0.2f, 0.6f});
                c.fillCircle({cx + dx, cy + dy}, 7.5f, kWhite);
            }
            break;
        case PowerUpKind::Gun:  // two bullets on orange
            capsule(c, {1.0f, 0.55f, 0.1f, 1.0f});
            for (float dx : {-12.0f, 12.0f}) {
                c.fillRoundedRect({cx + dx - 5.0f, cy - 16.0f}, {cx + dx + 5.0f, cy + 14.0f}, 5.0f,
                                  kWhite);
                // The band ends at cy + 9, where the bullet's rounded end begins (14 - 5), so its
                // square corners stay within the outline.
                c.fillRect({cx + dx - 5.0f, cy + 6.0f}, {cx + dx + 5.0f, cy + 9.0f},
                           {0.4f, 0.2f, 0.05f, 1.0f});
            }
            break;
    }
    return c.toImage("power-up");
}

}  // namespace sprites
