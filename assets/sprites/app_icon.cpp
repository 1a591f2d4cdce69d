#include "assets/sprites/app_icon.h"

#include "assets/sprites/pixel_canvas.h"

namespace sprites {

platform::Image appIcon(int size) {
    PixelCanvas canvas(size, size);
    const float s = static_cast<float>(size);
    canvas.fillRect({0.0f, 0.0f}, {s, s}, kAppIconBackground);

    // Bricks: three rows of three, warm on top, cyan below (the menus' colours).
    const Rgba rows[] = {
        {1.0f, 0.36f, 0.42f, 1.0f}, {1.0f, 0.72f, 0.35f, 1.0f}, {0.35f, 0.85f, 1.0f, 1.0f}};
    const float brickW = 0.17f * s, brickH = 0.075f * s, gap = 0.02f * s;
    const float left = 0.5f * s - 1.5f * brickW - gap, top = 0.27f * s;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Vec2 min{left + static_cast<float>(col) * (brickW + gap),
                           top + static_cast<float>(row) * (brickH + gap)};
            canvas.fillRoundedRect(min, min + Vec2{brickW, brickH}, 0.015f * s, rows[row]);
        }

    // The ball with its glow, rising towards the bricks.
    const Vec2 ball{0.57f * s, 0.6f * s};
    canvas.glow(ball, 0.09f * s, {0.6f, 0.95f, 1.0f, 0.5f});
    canvas.fillCircle(ball, 0.04f * s, {0.92f, 0.98f, 1.0f, 1.0f});

    // The paddle.
    canvas.fillRoundedRect({0.33f * s, 0.72f * s}, {0.67f * s, 0.77f * s}, 0.025f * s,
                           {0.35f, 0.85f, 1.0f, 1.0f});
    return canvas.toImage("AppIcon");
}

}  // namespace sprites
