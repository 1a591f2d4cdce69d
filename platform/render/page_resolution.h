#pragma once
// The drawing resolution of a web page's canvas. A phone's screen has up to
// three or four device pixels per CSS pixel each way; drawing every one costs
// nine or more times the pixels of one, most of which the eye does not see.
// The page's canvas takes at most `cap` device pixels per CSS pixel (0: all
// of them); it takes effect at once, as after a resize. Outside a web page
// this does nothing.

namespace platform {

void setPagePixelDensityCap(float cap);

}  // namespace platform
