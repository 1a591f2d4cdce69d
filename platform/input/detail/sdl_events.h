#pragma once
// Private to the input module: reading SDL's event queue.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/input/detail/input_event.h"
#include "platform/input/detail/sdl_codes.h"

union SDL_Event;

namespace platform {
struct ScreenInfo;
}

namespace platform::detail {

class SdlEvents {
  public:
    SdlEvents() = default;
    ~SdlEvents();
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    // True when SDL's video is up, so that there are window events to read.
    static bool available();
    static void startTextInput();
    static void stopTextInput();
    // The system clipboard: false, or nothing, when SDL cannot reach it.
    static bool setClipboardText(const std::string& text);
    static std::optional<std::string> clipboardText();
    // The page's text element over the focused field (web builds; nothing
    // elsewhere): `first` when text input has just started, with the text the
    // field holds.
    static void placeTextInput(Vec2 min, Vec2 size, std::string_view text, bool first);

    // Reads every waiting event: each goes to `raw` first, then becomes input
    // events. The first call starts SDL's game controllers.
    void poll(const ScreenInfo& screen, Event<const void*>& raw, std::vector<InputEvent>& out);

  private:
    // One SDL event as an input event: false for those the module does not read.
    bool translate(const SDL_Event& e, const ScreenInfo& screen, InputEvent& out);
    bool fingerEvent(const SDL_Event& e, const ScreenInfo& screen, InputEvent& out);
    bool padEvent(const SDL_Event& e, InputEvent& out);
    void startPads();
    // Opens the pad SDL lists at `deviceIndex`; false when it cannot, or is open already.
    bool openPad(int deviceIndex, int& id);
    bool closePad(int id);  // false when it was not open
    int fingerId(std::int64_t sdlFinger, bool allocate);
    void releaseFinger(std::int64_t sdlFinger);

    std::vector<std::pair<std::int64_t, int>> fingers_;  // SDL finger -> touch id
    // Open pads: SDL's instance id (our pad id) -> its SDL_GameController.
    std::vector<std::pair<int, void*>> pads_;
    bool padsStarted_ = false;
};

}  // namespace platform::detail
