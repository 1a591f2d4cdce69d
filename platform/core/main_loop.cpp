#include "platform/core/main_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <utility>

namespace platform {

#ifdef __EMSCRIPTEN__

namespace {

// The browser calls back a plain function; it finds the loop's frame here.
std::function<bool()>& browserFrame() {
    static std::function<bool()> frame;
    return frame;
}

void browserCallback() {
    if (!browserFrame()()) emscripten_cancel_main_loop();
}

}  // namespace

void runMainLoop(std::function<bool()> frame) {
    browserFrame() = std::move(frame);
    // Frames at the display's own rate; the loop is entered for good.
    emscripten_set_main_loop(browserCallback, 0, true);
}

#else

void runMainLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

#endif

}  // namespace platform
