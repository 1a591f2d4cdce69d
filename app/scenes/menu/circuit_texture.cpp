/*
 * Draws random circuit traces into a square buffer of opacities, then turns that into a white
 * image whose alpha is the pattern. Each trace starts with a pad, runs a few straight segments
 * with quarter turns between them, and ends with a larger pad. Lines are rows of overlapping dots,
 * so the wrapping and edge softening in the dot routine serve everything drawn.
 */
#include "app/scenes/menu/circuit_texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace app {

namespace {

// Pixels wrap around the edges so the texture tiles.
struct Painter {
    int size;
    std::vector<float> alpha;

    void dot(float cx, float cy, float radius, float a) {
        const int r = static_cast<int>(std::ceil(radius)) + 1;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                // Softens the rim over one pixel: for a radius of 0.8 the centre pixel is fully
                // covered, a direct neighbour gets 0.3 and a diagonal one nothing.
                const float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                // The remainder of a negative number is negative in C++, hence the second step:
                // with size 256, -3 becomes 253.
                const int x = ((static_cast<int>(cx) + dx) % size + size) % size;
                const int y = ((static_cast<int>(cy) + dy) % size + size) % size;
                float& p = alpha[static_cast<std::size_t>(y * size + x)];
                // Keeping the larger value stops overlapping dots from adding up, so a line has
                // even opacity along its length.
                p = std::max(p, cover * a);
            }
    }
    void line(float x0, float y0, float x1, float y1, float width, float a) {
        const float length = std::hypot(x1 - x0, y1 - y0);
        // Two dots per pixel of length leave no gaps, and the minimum of one step avoids dividing
        // by zero on a zero length.
        const int steps = std::max(1, static_cast<int>(length * 2.0f));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width * 0.5f, a);
        }
    }
};

}  // namespace

platform::Image circuitTexture(int size) {
    Painter p{size, std::vector<float>(static_cast<std::size_t>(size * size), 0.0f)};
    // A fixed little generator: the same pattern on every run.
    std::uint32_t state = 0x9e3779b9u;
    // A xorshift generator: the state must start nonzero, since zero would only ever yield zero.
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    const int grid = 16;
    const float cell = static_cast<float>(size) / grid;
    for (int trace = 0; trace < 28; ++trace) {
        // Starts in the middle of a grid cell: at size 256 a cell is 16 pixels, so column 5 gives
        // x = 88.
        float x = (static_cast<float>(next() % grid) + 0.5f) * cell;
        float y = (static_cast<float>(next() % grid) + 0.5f) * cell;
        p.dot(x, y, 3.2f, 1.0f);
        const int segments = 2 + static_cast<int>(next() % 3);
        int direction = static_cast<int>(next() % 4);
        for (int s = 0; s < segments; ++s) {
            const float run = cell * static_cast<float>(1 + next() % 4);
            float nx = x, ny = y;
            switch (direction) {
                case 0:
                    nx += run;
                    break;
                case 1:
                    ny += run;
                    break;
                case 2:
                    nx -= run;
                    break;
                default:
                    ny -= run;
                    break;
            }
            // A 45° elbow now and then, as boards have.
            if (next() % 3 == 0) {
                const float bend = cell * 0.5f;
                p.line(x, y, nx, ny, 1.6f, 0.8f);
                p.line(nx, ny, nx + bend, ny + bend, 1.6f, 0.8f);
                nx += bend;
                ny += bend;
            } else {
                p.line(x, y, nx, ny, 1.6f, 0.8f);
            }
            x = nx;
            y = ny;
            // Adding 1 or 3 modulo 4 is a quarter turn either way, never a reversal: from 0 the
            // next direction is 1 or 3.
            direction = (direction + (next() % 2 == 0 ? 1 : 3)) % 4;
        }
        p.dot(x, y, 4.0f, 1.0f);
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4));
    for (std::size_t i = 0; i < p.alpha.size(); ++i) {
        rgba[i * 4 + 0] = 255;
        rgba[i * 4 + 1] = 255;
        rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(p.alpha[i] * 255.0f));
    }
    auto image = platform::Image::fromPixels(size, size, std::move(rgba), "circuit");
    image.setWrap(platform::TextureWrap::Repeat);
    return image;
}

}  // namespace app
