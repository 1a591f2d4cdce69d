#include "platform/render/page_resolution.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__

namespace {

// The page script reads Module.pixelDensityCap wherever the device's pixel
// ratio is asked for; the window's resize handling asks again.
// clang-format off
EM_JS(void, setCapOnPage, (float cap), {
    Module.pixelDensityCap = cap;
    window.dispatchEvent(new Event("resize"));
});
// clang-format on

}  // namespace

void setPagePixelDensityCap(float cap) {
    setCapOnPage(cap);
}

#else

void setPagePixelDensityCap(float) {}

#endif

}  // namespace platform
