#pragma once
// The high-score panel of the menu: the eight best scores (rank, name,
// score). The menu's High scores button shows it, its Back button and Escape
// hide it.
//
// After a game whose score entered the table, the panel shows by itself on
// the menu's first frame with the new row marked, "Score N" and the name
// field focused (the on-screen keyboard on phones, the physical one on
// desktops); Enter or OK gives the row the typed name. Closing the panel
// keeps what was typed.

#include <functional>

#include "platform/core/world.h"

namespace app {

inline constexpr int kHighScoreRows = 8;
inline constexpr int kNameLength = 12;

// Builds the panel under the menu's `canvas` and returns its root
// (inactive). `close` hides it (with the menu's click).
platform::GameObject& buildHighScorePanel(platform::World& world, platform::GameObject& canvas,
                                          std::function<void()> close);

}  // namespace app
