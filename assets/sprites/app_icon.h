#pragma once
// The game's icon for a phone's home screen and a browser's tab: three rows
// of bricks, the ball and the paddle on the night blue of the game. Maskable:
// the background fills the whole square and everything else lies within the
// central circle of 40 % of the size in radius, which every mask shape keeps.

#include "platform/render/image.h"

namespace sprites {

inline constexpr float kAppIconSafeRadius = 0.4f;  // of the size
inline const platform::Rgba kAppIconBackground{0.02f, 0.03f, 0.08f, 1.0f};

platform::Image appIcon(int size);

}  // namespace sprites
