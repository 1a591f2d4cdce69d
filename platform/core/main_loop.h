#pragma once
// The program's frame loop. On the desktop a plain loop that returns once
// `frame` returns false. In a browser the page's animation-frame callback
// calls `frame` instead, and the call never returns: the program lives on in
// the page (its stack with it) until `frame` returns false or the page goes.
//
//   platform::runMainLoop([&] { world.runFrame(dt); return !world.quitRequested(); });

#include <functional>

namespace platform {

void runMainLoop(std::function<bool()> frame);

}  // namespace platform
