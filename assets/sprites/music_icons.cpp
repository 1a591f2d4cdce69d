/*
 * Paints each icon from a few simple shapes on a fresh square canvas and returns it as an image.
 * Positions are fractions of the side length s, so the proportions hold at other sizes. The
 * helpers draw into the caller's canvas, and toImage comes last. speakerIcon and muteCross share
 * one layout, so they line up when made at the same size.
 */
#include "assets/sprites/music_icons.h"

#include <cmath>

#include "assets/sprites/pixel_canvas.h"

namespace sprites {

namespace {

const Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A triangle across x0..x1, centred vertically, pointing right or left.
void arrow(PixelCanvas& c, float x0, float x1, float half, bool right) {
    const float mid = c.height() * 0.5f;
    if (right)
        c.fillTriangle({x0, mid - half}, {x1, mid}, {x0, mid + half}, kWhite);
    else
        c.fillTriangle({x1, mid - half}, {x0, mid}, {x1, mid + half}, kWhite);
}

void speaker(PixelCanvas& c, float s) {
    c.fillRoundedRect({0.14f * s, 0.38f * s}, {0.32f * s, 0.62f * s}, 0.03f * s, kWhite);
    // The tip at 0.26 lies inside the box, which ends at 0.32, so the two shapes overlap without a
    // seam.
    c.fillTriangle({0.26f * s, 0.5f * s}, {0.52f * s, 0.18f * s}, {0.52f * s, 0.82f * s}, kWhite);
}

// An arc of a circle around `centre` from -angle to +angle (radians), opening right.
void arc(PixelCanvas& c, Vec2 centre, float radius, float angle, float thickness) {
    constexpr int kSteps = 16;
    // Each chord starts where the last one ended, and the round ends of strokeLine fill the
    // joints. With angle 0.8 a chord spans 2 * 0.8 / 16 = 0.1 radians.
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = -angle + 2.0f * angle * i / kSteps;
        const float a1 = -angle + 2.0f * angle * (i + 1) / kSteps;
        c.strokeLine({centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)},
                     {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)},
                     thickness, kWhite);
    }
}

}  // namespace

platform::Image previousIcon(int size) {
    PixelCanvas c(size, size);
    const float s = static_cast<float>(size);
    c.fillRect({0.16f * s, 0.22f * s}, {0.26f * s, 0.78f * s}, kWhite);
    // The tip meets the bar at 0.26, and the half height of 0.28 matches the bar's 0.22 to 0.78.
    arrow(c, 0.26f * s, 0.82f * s, 0.28f * s, false);
    return c.toImage("previous");
}

platform::Image playIcon(int size) {
    PixelCanvas c(size, size);
    const float s = static_cast<float>(size);
    arrow(c, 0.26f * s, 0.8f * s, 0.32f * s, true);
    return c.toImage("play");
}

platform::Image stopIcon(int size) {
    PixelCanvas c(size, size);
    const float s = static_cast<float>(size);
    c.fillRoundedRect({0.24f * s, 0.24f * s}, {0.76f * s, 0.76f * s}, 0.05f * s, kWhite);
    return c.toImage("stop");
}

platform::Image nextIcon(int size) {
    PixelCanvas c(size, size);
    const float s = static_cast<float>(size);
    // Mirrors previousIcon: each x is 1 minus its counterpart there, as in 1 - 0.26 = 0.74.
    arrow(c, 0.18f * s, 0.74f * s, 0.28f * s, true);
    c.fillRect({0.74f * s, 0.22f * s}, {0.84f * s, 0.78f * s}, kWhite);
    return c.toImage("next");
}

platform::Image speakerIcon(int size) {
    PixelCanvas c(size, size);
    const float s = static_cast<float>(size);
    speaker(c, s);
    arc(c, {0.5f * s, 0.5f * s}, 0.16f * s, 0.8f, 0.06f * s);
    arc(c, {0.5f * s, 0.5f * s}, 0.3f * s, 0.8f, 0.06f * s);
    return c.toImage("speaker");
}

platform::Image muteCross(int size) {
    PixelCanvas c(size, size);
    const float s = static_cast<float>(size);
    const Rgba red{0.85f, 0.1f, 0.18f, 1.0f};
    // Both strokes are centred on x = 0.74, to the right of the cone, which ends at 0.52.
    c.strokeLine({0.58f * s, 0.3f * s}, {0.9f * s, 0.7f * s}, 0.1f * s, red);
    c.strokeLine({0.58f * s, 0.7f * s}, {0.9f * s, 0.3f * s}, 0.1f * s, red);
    return c.toImage("mute-cross");
}

}  // namespace sprites
