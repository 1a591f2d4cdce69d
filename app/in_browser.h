#pragma once
// Whether this build runs in a web page, where a page cannot close its own
// tab (no Quit) and the browser's own rules decide when sound may start.

namespace app {

#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

}  // namespace app
