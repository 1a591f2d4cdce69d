#pragma once
// The frame recorder's on-screen preview: where it shows the last recorded
// frame.

#include <utility>

#include "platform/core/world.h"

namespace platform {
class UiImage;
}

namespace app {

// How much of the window's width the preview takes: narrow enough for the
// strip beside the menu's column of buttons, low enough to stay under them.
inline constexpr float kPreviewWidthShare = 1.0f / 6.0f;

// A canvas over every other in the bottom-left corner of the window, with
// the (transparent, pointer-blind) image that shows frames of `recordSize`
// (width, height) at kPreviewWidthShare of the window's width, whatever the
// recording's size.
platform::UiImage& addRecorderPreview(platform::World& world, std::pair<int, int> recordSize);

}  // namespace app
