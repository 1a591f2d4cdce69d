#pragma once
// The outline around the button that has the keyboard's (or a pad's) focus:
// two bands round the button's rectangle, a dark one against the button and
// a bright one outside it, so that the ring stands out from light and dark
// buttons and from the dark backdrops behind them alike.
//
//   frontend::focus_ring::show(button);   // when the focus arrives
//   frontend::focus_ring::hide(button);   // when it leaves

#include "platform/core/math.h"

namespace platform {
class Button;
}

namespace frontend::focus_ring {

// Band widths in canvas reference pixels (at least 2 screen pixels each on a
// 390-pixel-wide phone, whose canvas scale is 390 / 1080).
inline constexpr float kInnerWidth = 6.0f;
inline constexpr float kOuterWidth = 6.0f;
inline const platform::Rgba kInnerColor{0.02f, 0.03f, 0.08f, 1.0f};
inline const platform::Rgba kOuterColor{1.0f, 0.84f, 0.2f, 1.0f};

void show(platform::Button& button);
void hide(platform::Button& button);

}  // namespace frontend::focus_ring
