/*
 * Paints the ball, the paddle, its barrel and the bullet, each on a canvas of fixed pixel size.
 * Every sprite is built in layers from the base up, so the order of the calls decides what stays
 * visible.
 */
#include <cmath>

#include "assets/sprites/game_sprites.h"
#include "assets/sprites/pixel_canvas.h"

namespace sprites {

platform::Image ball() {
    constexpr int kSize = 48;
    PixelCanvas c(kSize, kSize);
    const Vec2 centre{kSize * 0.5f, kSize * 0.5f};
    // Leaves 1.5 pixels around the ball so that its soft edge is not cut off.
    const float radius = kSize * 0.5f - 1.5f;
    const Vec2 light = centre + Vec2(-7.0f, -8.0f);
    c.fillShapeShaded([=](Vec2 p) { return glm::length(p - centre) - radius; },
                      [=](Vec2 p) {
                          // The shade grows with the distance from the light spot, not from the
                          // centre. At the far rim, about 33 pixels away, t is 33 / 38.25 = 0.87,
                          // and red drops the most, which leaves a bluish shadow.
                          const float t = std::min(1.0f, glm::length(p - light) / (radius * 1.7f));
                          return Rgba{1.0f - 0.35f * t, 1.0f - 0.3f * t, 1.0f - 0.15f * t, 1.0f};
                      });
    c.glow(light, 8.0f, {1.0f, 1.0f, 1.0f, 0.9f}, 1.5f);
    return c.toImage("ball");
}

platform::Image paddle() {
    constexpr int kW = 256, kH = 36;
    PixelCanvas c(kW, kH);
    const Vec2 min{1.0f, 1.0f}, max{kW - 1.0f, kH - 1.0f};
    // Metal body with a vertical gradient.
    c.fillShapeShaded([=](Vec2 p) { return roundedRectDistance(p, min, max, 15.0f); },
                      [](Vec2 p) {
                          const float t = p.y / kH;
                          const float v = 0.95f - 0.5f * t;
                          return Rgba{v * 0.85f, v * 0.92f, v, 1.0f};
                      });
    // Glowing end caps.
    const Rgba cap{1.0f, 0.38f, 0.3f, 1.0f};
    // The cap sits 2 pixels inside the body and its radius is 2 smaller, so an even metal rim
    // shows round the corner.
    c.fillRoundedRect({3.0f, 3.0f}, {40.0f, kH - 3.0f}, 13.0f, cap);
    c.fillRoundedRect({kW - 40.0f, 3.0f}, {kW - 3.0f, kH - 3.0f}, 13.0f, cap);
    // A light stripe along the top and a centre mark.
    c.fillRoundedRect({22.0f, 5.0f}, {kW - 22.0f, 10.0f}, 2.5f, {1.0f, 1.0f, 1.0f, 0.6f});
    c.fillRoundedRect({kW * 0.5f - 10.0f, 14.0f}, {kW * 0.5f + 10.0f, 24.0f}, 4.0f,
                      {0.35f, 0.9f, 1.0f, 0.9f});
    return c.toImage("paddle");
}

platform::Image paddleBarrel() {
    constexpr int kW = 16, kH = 32;
    PixelCanvas c(kW, kH);
    c.fillRoundedRect({2.0f, 1.0f}, {kW - 2.0f, kH - 1.0f}, 3.0f, {0.25f, 0.27f, 0.32f, 1.0f});
    c.fillRect({4.0f, 3.0f}, {7.0f, kH - 3.0f}, {0.7f, 0.75f, 0.85f, 0.8f});
    // Drawn last to cover the top of the highlight, and a pixel wider than the body on each side.
    c.fillRect({1.0f, 1.0f}, {kW - 1.0f, 5.0f}, {1.0f, 0.6f, 0.2f, 1.0f});
    return c.toImage("barrel");
}

platform::Image bullet() {
    constexpr int kW = 16, kH = 40;
    PixelCanvas c(kW, kH);
    // The glow goes under the solid shell; its radius of 20 exceeds the half width of 8, so the
    // canvas clips it at the sides.
    c.glow({kW * 0.5f, kH * 0.45f}, kH * 0.5f, {1.0f, 0.6f, 0.15f, 0.8f}, 1.2f);
    c.fillRoundedRect({4.0f, 3.0f}, {kW - 4.0f, kH - 5.0f}, 4.0f, {1.0f, 0.85f, 0.3f, 1.0f});
    c.fillRoundedRect({6.0f, 5.0f}, {kW - 6.0f, kH - 12.0f}, 2.0f, {1.0f, 1.0f, 0.95f, 1.0f});
    return c.toImage("bullet");
}

}  // namespace sprites
