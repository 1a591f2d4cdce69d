#pragma once
// Where the first window goes: as large a share of the display's usable area
// (without task bars and menu bars) as asked, keeping the game's shape, and
// centred in that area.
//
//   const WindowPlace p = fitWindow({0, 40, 1366, 728}, 9.0f / 16.0f, 0.85f);
//   // p.width 348, p.height 618, centred below the menu bar

namespace platform {

// A rectangle in the desktop's screen coordinates, y downwards.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The window of `aspect` (width / height) that takes `share` (0..1) of the
// usable area's height, or of its width when that is the narrower fit,
// centred in it.
WindowPlace fitWindow(DisplayArea usable, float aspect, float share);

}  // namespace platform
