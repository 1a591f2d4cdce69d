#pragma once
// Private to the input module: reading SDL's event queue.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/input/detail/input_event.h"

namespace platform {
struct ScreenInfo;
}

namespace platform::detail {

class SdlEvents {
  public:
    // True when SDL's video is up, so that there are window events to read.
    static bool available();
    static void startTextInput();
    static void stopTextInput();
    // The page's text element over the focused field (web builds; nothing
    // elsewhere): `first` when text input has just started, with the text the
    // field holds.
    static void placeTextInput(Vec2 min, Vec2 size, std::string_view text, bool first);

    // Reads every waiting event: each goes to `raw` first, then becomes input events.
    void poll(const ScreenInfo& screen, Event<const void*>& raw, std::vector<InputEvent>& out);

  private:
    int fingerId(std::int64_t sdlFinger, bool allocate);
    void releaseFinger(std::int64_t sdlFinger);

    std::vector<std::pair<std::int64_t, int>> fingers_;  // SDL finger -> touch id
};

}  // namespace platform::detail
