#pragma once
// Private to the input module: the web page's side of text input. A page has
// no text element of its own that a phone's keyboard could attach to, so the
// page script (Module.pageTextInput, when present) places one over the
// focused field and hands what is typed there back as SDL events through the
// exported functions of page_input.cpp. Outside a browser these do nothing.

#include <string_view>

#include "platform/core/math.h"

namespace platform::detail {

// `min` and `size` in screen pixels (origin bottom-left), `text` what the
// field holds; `first` when text input has just started.
void placePageTextInput(Vec2 min, Vec2 size, std::string_view text, bool first);
void hidePageTextInput();

}  // namespace platform::detail
