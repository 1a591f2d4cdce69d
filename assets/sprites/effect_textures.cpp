/*
 * Draws the small images used for effects, plus a bordered box for panels. The functions share no
 * state and each returns a finished image. All but roundedBox paint on a PixelCanvas, where later
 * shapes land on top of earlier ones, so the order of calls within a function matters; roundedBox
 * computes its pixels directly.
 */
#include <algorithm>
#include <cmath>

#include "assets/sprites/game_sprites.h"
#include "assets/sprites/pixel_canvas.h"

namespace sprites {

platform::Image shard() {
    PixelCanvas c(24, 24);
    c.fillTriangle({3.0f, 5.0f}, {21.0f, 9.0f}, {9.0f, 21.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    return c.toImage("shard");
}

platform::Image softDot() {
    PixelCanvas c(32, 32);
    c.glow({16.0f, 16.0f}, 16.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 1.6f);
    return c.toImage("soft-dot");
}

platform::Image deathGlow() {
    // Full at the bottom row, fading to nothing at the top; a bright seam on
    // the last rows.
    constexpr int kWidth = 8, kHeight = 64;
    PixelCanvas c(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // Measured at the row's centre: 0.99 in the top row, near 0 in the bottom one. Row 60 gets
        // alpha of about 0.92 from the curve, and rows 61 to 63 are set to 1.
        const float up = 1.0f - (y + 0.5f) / kHeight;
        const float a = y >= kHeight - 3 ? 1.0f : std::pow(1.0f - up, 1.5f);
        c.fillRect({0.0f, static_cast<float>(y)}, {static_cast<float>(kWidth), y + 1.0f},
                   {1.0f, 1.0f, 1.0f, a});
    }
    return c.toImage("death-glow");
}

platform::Image backdropHaze() {
    // Crossing waves of a few lengths: no row and no column is one colour,
    // and stretched over many units it stays a soft cloud.
    constexpr int kSize = 64;
    PixelCanvas c(kSize, kSize);
    constexpr float kTau = 6.2831853f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            // The two waves add at most 0.5 either way, so w stays within 0..1 and the clamp only
            // catches rounding. The factors of u and v are whole numbers, so the pattern also
            // meets itself at opposite edges.
            const float w = 0.5f + 0.25f * std::sin(kTau * (2.0f * u + v)) +
                            0.25f * std::sin(kTau * (3.0f * v - u) + 1.3f);
            const float cloud = std::clamp(w, 0.0f, 1.0f);
            c.fillRect({static_cast<float>(x), static_cast<float>(y)}, {x + 1.0f, y + 1.0f},
                       {0.035f + 0.05f * cloud, 0.04f + 0.06f * cloud, 0.09f + 0.1f * cloud, 1.0f});
        }
    return c.toImage("backdrop-haze");
}

platform::Image lightningGlow() {
    constexpr int kSize = 96;
    PixelCanvas c(kSize, kSize);
    const Vec2 centre{kSize * 0.5f, kSize * 0.5f};
    c.glow(centre, kSize * 0.5f, {0.45f, 0.6f, 1.0f, 0.9f}, 2.0f);
    // Jagged arcs around the core.
    for (int i = 0; i < 6; ++i) {
        // Six arcs about 60 degrees apart. Each starts at radius 10 and passes 18, 26 and 34 to
        // end at 42, inside the half size of 48, while its angle swings to either side of a0.
        const float a0 = i * 1.047f;
        Vec2 p = centre + Vec2(std::cos(a0), std::sin(a0)) * 10.0f;
        for (int k = 1; k <= 4; ++k) {
            const float a = a0 + ((k % 2) ? 0.35f : -0.25f);
            const Vec2 next = centre + Vec2(std::cos(a), std::sin(a)) * (10.0f + 8.0f * k);
            c.strokeLine(p, next, 2.2f, {0.85f, 0.92f, 1.0f, 0.9f});
            p = next;
        }
    }
    // Drawn after the arcs so that the disc, radius 12, hides their starting points at radius 10.
    c.fillCircle(centre, 12.0f, {0.95f, 0.97f, 1.0f, 1.0f});
    c.glow(centre, 20.0f, {1.0f, 1.0f, 1.0f, 0.8f}, 1.2f);
    return c.toImage("lightning-glow");
}

platform::Image muzzleFlash() {
    constexpr int kSize = 48;
    PixelCanvas c(kSize, kSize);
    const Vec2 centre{kSize * 0.5f, kSize * 0.5f};
    const Rgba hot{1.0f, 0.85f, 0.4f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        // Steps of 45 degrees; each line crosses the centre, so four of them make eight rays, the
        // diagonal ones thinner.
        const float a = i * 0.785f;
        const Vec2 d{std::cos(a), std::sin(a)};
        c.strokeLine(centre - d * 20.0f, centre + d * 20.0f, i % 2 ? 3.0f : 5.0f, hot);
    }
    c.glow(centre, 22.0f, {1.0f, 0.7f, 0.2f, 0.9f}, 1.5f);
    c.fillCircle(centre, 6.0f, {1.0f, 1.0f, 0.9f, 1.0f});
    return c.toImage("muzzle-flash");
}

platform::Image ring() {
    constexpr int kSize = 64;
    PixelCanvas c(kSize, kSize);
    const Vec2 centre{kSize * 0.5f, kSize * 0.5f};
    // The distance from a circle of radius 26, less 3, is negative between radii 23 and 29, which
    // makes a band 6 pixels wide.
    c.fillShape([=](Vec2 p) { return std::fabs(glm::length(p - centre) - 26.0f) - 3.0f; },
                {1.0f, 1.0f, 1.0f, 1.0f});
    return c.toImage("ring");
}

}  // namespace sprites

namespace sprites {

platform::Image roundedBox(int width, int height, float radius, Rgba fill, Rgba border,
                           float borderWidth) {
    // Large panels: one pass with the distance worked out inline.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
    const Vec2 max{static_cast<float>(width), static_cast<float>(height)};
    // Shrinks the corner by the border width so both outlines curve around the same centre; a
    // border wider than the radius gives square inner corners.
    const float inner = std::max(0.0f, radius - borderWidth);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Turns distance into coverage for smooth edges: a pixel centre on the outline counts
            // half, one half a pixel inside counts fully, and one half a pixel outside not at all.
            const float outerCover = std::clamp(
                0.5f - roundedRectDistance(p, {0.5f, 0.5f}, max - Vec2(0.5f), radius), 0.0f, 1.0f);
            const float innerCover = std::clamp(
                0.5f - roundedRectDistance(p, Vec2(borderWidth), max - Vec2(borderWidth), inner),
                0.0f, 1.0f);
            // The inner coverage blends from border to fill and the outer one fades the result at
            // the rim. Only alpha carries the outer fade; the colour channels are not multiplied
            // by it.
            const float a = outerCover * (border.a + (fill.a - border.a) * innerCover);
            auto channel = [&](float b, float f) { return b + (f - b) * innerCover; };
            std::uint8_t* out = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
            out[0] = platform::toByte(channel(border.r, fill.r));
            out[1] = platform::toByte(channel(border.g, fill.g));
            out[2] = platform::toByte(channel(border.b, fill.b));
            out[3] = platform::toByte(a);
        }
    }
    return platform::Image::fromPixels(width, height, std::move(bytes), "rounded-box");
}

}  // namespace sprites
