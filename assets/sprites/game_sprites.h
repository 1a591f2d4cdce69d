#pragma once
// The game's looks, drawn by code into pixel buffers. Every call paints a new
// image; keep one and share it (images are cheap handles).

#include <vector>

#include "platform/core/math.h"
#include "platform/render/image.h"

namespace sprites {

// Entry n - 1: a whole brick with n hit points left, for n = 1..count. Drawn
// in light greys so that the tint gives the colour; the pips show the hit
// points left.
std::vector<platform::Image> brickLooks(int count = 6);
// Entry [n - 1][k - 1]: the brick with n hit points left and k cracks, for
// k = 1..stages: the looks of a brick that has been hit.
std::vector<std::vector<platform::Image>> crackedBrickLooks(int count = 6, int stages = 3);
// Entry n: the tint of a brick that starts with n hit points (entry 0 unused).
std::vector<platform::Rgba> brickColors();
// Pixel size of a brick look (width, height).
inline constexpr int kBrickWidth = 100;
inline constexpr int kBrickHeight = 72;

platform::Image ball();
platform::Image paddle();
platform::Image paddleBarrel();
platform::Image bullet();

enum class PowerUpKind { Wider, Narrower, Lightning, MultiBall, Gun };
// A capsule whose colour and emblem tell the kind apart.
platform::Image powerUp(PowerUpKind kind);

// Effect textures: a sharp shard for brick bursts, a soft dot for sparks and
// auras, the electric glow of a lightning ball, a star-shaped muzzle flash and
// a ring for the flash where a brick went, and the glow that rises from the
// bottom of the field when the last ball falls (white, to be tinted).
platform::Image shard();
platform::Image softDot();
platform::Image lightningGlow();
platform::Image muzzleFlash();
platform::Image ring();
platform::Image deathGlow();
// The dim, softly clouded backdrop around the playfield, where a window is
// wider or taller than the field (opaque; to be stretched).
platform::Image backdropHaze();

}  // namespace sprites

namespace sprites {

// A rounded box of the given pixel size for user-interface panels and
// buttons: `fill` inside a `border` rim `borderWidth` pixels wide.
platform::Image roundedBox(int width, int height, float radius, platform::Rgba fill,
                           platform::Rgba border, float borderWidth);

}  // namespace sprites
