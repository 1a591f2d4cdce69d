#pragma once
// The high-score panel of the menu: the table of the best scores. Built
// hidden; the menu's High scores button shows it, its Back button and Escape
// hide it.

#include <functional>

#include "platform/core/world.h"

namespace app {

// Builds the panel under the menu's `canvas` and returns its root
// (inactive). `close` hides it (with the menu's click).
platform::GameObject& buildHighScorePanel(platform::World& world, platform::GameObject& canvas,
                                          std::function<void()> close);

}  // namespace app
