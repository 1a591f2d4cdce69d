/*
 * Paints the brick images, one for each number of hit points and, for damaged bricks, each stage
 * of cracking. brickLook layers them in a fixed order: shaded body, then cracks, then pips, so the
 * pips stay readable on top. The cracks come from a generator with a fixed seed, so repeated calls
 * give the same picture.
 */
#include <cmath>
#include <random>

#include "assets/sprites/game_sprites.h"
#include "assets/sprites/pixel_canvas.h"

namespace sprites {
namespace {

constexpr float kW = static_cast<float>(kBrickWidth);
constexpr float kH = static_cast<float>(kBrickHeight);

void paintBody(PixelCanvas& c) {
    const Vec2 min{1.0f, 1.0f}, max{kW - 1.0f, kH - 1.0f};
    // Bevel: light upper-left rim, dark lower-right rim, flat face inside.
    c.fillShapeShaded([=](Vec2 p) { return roundedRectDistance(p, min, max, 9.0f); },
                      [](Vec2 p) {
                          // Runs from 0 at the upper-left corner to 1 at the lower-right, taking
                          // the grey from 1.0 down to 0.55. The inner face painted next covers all
                          // but a rim 7 pixels wide.
                          const float t = (p.x / kW + p.y / kH) * 0.5f;
                          const float v = 1.0f - 0.45f * t;
                          return Rgba{v, v, v, 1.0f};
                      });
    const Vec2 inMin{8.0f, 8.0f}, inMax{kW - 8.0f, kH - 8.0f};
    c.fillShapeShaded([=](Vec2 p) { return roundedRectDistance(p, inMin, inMax, 5.0f); },
                      [](Vec2 p) {
                          const float v = 0.93f - 0.12f * (p.y / kH);
                          return Rgba{v, v, v, 1.0f};
                      });
    // A sheen across the upper face.
    c.fillRoundedRect({12.0f, 11.0f}, {kW - 12.0f, 19.0f}, 4.0f, {1.0f, 1.0f, 1.0f, 0.55f});
}

// A crack: a jagged path from an edge towards the middle, with side branches.
void paintCrack(PixelCanvas& c, std::mt19937& rng, float length, int branches) {
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // Start on one of the four rims, heading inwards.
    Vec2 p;
    // The remainder keeps the edge within 0..3 should the random float round up to 1.
    const int edge = static_cast<int>(u(rng) * 4.0f) % 4;
    if (edge == 0) p = {8.0f + u(rng) * (kW - 16.0f), 8.0f};
    if (edge == 1) p = {8.0f + u(rng) * (kW - 16.0f), kH - 8.0f};
    if (edge == 2) p = {8.0f, 10.0f + u(rng) * (kH - 20.0f)};
    if (edge == 3) p = {kW - 8.0f, 10.0f + u(rng) * (kH - 20.0f)};
    const Vec2 centre{kW * 0.5f + (u(rng) - 0.5f) * 30.0f, kH * 0.5f + (u(rng) - 0.5f) * 16.0f};
    Vec2 dir = glm::normalize(centre - p);
    const Rgba dark{0.16f, 0.15f, 0.18f, 0.95f};
    const Rgba light{1.0f, 1.0f, 1.0f, 0.45f};
    float walked = 0.0f;
    float thickness = 2.2f;
    while (walked < length) {
        // Each step turns up to 0.65 radians either way from dir, which itself never changes, so
        // the crack zigzags but keeps its overall heading.
        const float angle = (u(rng) - 0.5f) * 1.3f;
        const Vec2 step = glm::vec2(dir.x * std::cos(angle) - dir.y * std::sin(angle),
                                    dir.x * std::sin(angle) + dir.y * std::cos(angle)) *
                          (5.0f + u(rng) * 6.0f);
        Vec2 next = p + step;
        next.x = std::clamp(next.x, 6.0f, kW - 6.0f);
        next.y = std::clamp(next.y, 6.0f, kH - 6.0f);
        // The light line goes first, shifted down and right, so the dark one covers most of it and
        // leaves a thin lit edge.
        c.strokeLine(p + Vec2(0.8f, 0.8f), next + Vec2(0.8f, 0.8f), thickness, light);
        c.strokeLine(p, next, thickness, dark);
        // With no branches left, the first test fails and no random number is drawn; changing the
        // order would alter the rest of the crack.
        if (branches > 0 && u(rng) < 0.35f) {
            --branches;
            const Vec2 side{-step.y, step.x};
            const Vec2 tip =
                next +
                glm::normalize(side) * (6.0f + u(rng) * 8.0f) * (u(rng) < 0.5f ? 1.0f : -1.0f) +
                step * 0.4f;
            c.strokeLine(next, tip, thickness * 0.6f, dark);
        }
        // Counts the step before clamping, so the loop ends even when the crack is pinned against
        // the rim. Steps are 5 to 11 long, so a length of 36 takes four to eight of them.
        walked += glm::length(step);
        thickness = std::max(1.2f, thickness * 0.9f);
        p = next;
    }
}

void paintPips(PixelCanvas& c, int hitPoints) {
    const int shown = std::min(hitPoints, 6);
    const float spacing = 12.0f;
    // Centres the row: three pips sit at -12, 0 and +12 from the middle. Above six hit points the
    // row stays at six pips.
    const float x0 = kW * 0.5f - spacing * (shown - 1) * 0.5f;
    for (int i = 0; i < shown; ++i) {
        const Vec2 centre{x0 + spacing * i, kH * 0.5f + 2.0f};
        c.fillCircle(centre + Vec2(0.0f, 1.0f), 4.6f, {1.0f, 1.0f, 1.0f, 0.7f});
        c.fillCircle(centre, 4.2f, {0.2f, 0.2f, 0.24f, 0.9f});
    }
}

// A brick with `hitPoints` pips and `cracks` cracks. The same seed for every
// look keeps the cracks of a brick in place as they grow from one stage to the next.
platform::Image brickLook(int hitPoints, int cracks) {
    PixelCanvas c(kBrickWidth, kBrickHeight);
    paintBody(c);
    std::mt19937 rng(1234);
    // 36 for one crack, 48 for two. The first crack draws the same random numbers at each stage,
    // so it retraces its path and then runs on further.
    const float length = 24.0f + 12.0f * static_cast<float>(cracks);
    for (int i = 0; i < cracks; ++i) paintCrack(c, rng, length, 1);
    paintPips(c, hitPoints);
    return c.toImage("brick-" + std::to_string(hitPoints) + "-" + std::to_string(cracks));
}

}  // namespace

std::vector<platform::Image> brickLooks(int count) {
    std::vector<platform::Image> looks;
    for (int n = 1; n <= count; ++n) looks.push_back(brickLook(n, 0));
    return looks;
}

std::vector<std::vector<platform::Image>> crackedBrickLooks(int count, int stages) {
    std::vector<std::vector<platform::Image>> looks(static_cast<std::size_t>(count));
    // Both levels are shifted by one: looks[n - 1][k - 1] holds n hit points with k cracks.
    for (int n = 1; n <= count; ++n)
        for (int k = 1; k <= stages; ++k)
            looks[static_cast<std::size_t>(n - 1)].push_back(brickLook(n, k));
    return looks;
}

// The position in the list is the number in each label, so the white entry at 0 has to stay or
// every colour moves by one.
std::vector<platform::Rgba> brickColors() {
    return {
        {1.0f, 1.0f, 1.0f, 1.0f},     // unused
        {0.35f, 0.85f, 1.0f, 1.0f},   // 1: sky blue
        {0.45f, 0.95f, 0.45f, 1.0f},  // 2: green
        {1.0f, 0.88f, 0.3f, 1.0f},    // 3: gold
        {1.0f, 0.58f, 0.25f, 1.0f},   // 4: orange
        {1.0f, 0.35f, 0.45f, 1.0f},   // 5: red
        {0.78f, 0.5f, 1.0f, 1.0f},    // 6: violet
    };
}

}  // namespace sprites
