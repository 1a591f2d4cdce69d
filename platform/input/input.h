#pragma once
// Player input, an engine module: pointer, touches, keys and text.
//
//   auto& input = world.addModule<platform::Input>();
//   std::string error;
//   if (!input.loadScript("replay.txt", error)) log::error(error);
//
// Everything is read once, at the start of each frame (beginFrame), and stays
// the same for the whole frame. Sources, in this order:
//   1. SDL events, when SDL's video is initialised (a window exists) and the
//      module was not made InjectedOnly. SDL_QUIT asks the world to quit;
//      every event is also passed, as `const SDL_Event*`, to rawEvents()
//      subscribers (the renderer's window handling);
//   2. injected input (inject* calls since the last frame), in call order;
//   3. script entries that have come due.
//
// Touches: real fingers, plus a stand-in so that a machine without a touch
// screen plays the same way: the left mouse button held is a touch with id
// kMouseTouchId at the pointer (touch-screen presses that SDL also reports as
// mouse events count only once, as fingers).
// The list keeps the order in which touches began.
//
// Steering keys (desktop): Left arrow or A steer left, Right arrow or D
// right. steeringKeys() gives the side of the one pressed last among those
// held, so holding Right, pressing Left and letting Right go steers left
// throughout; a steering key going down is also a primary press
// (setKeyboardSteering(false) turns both off). A touch that begins and
// ends within one frame is listed as Began in that frame and as Ended in the
// next, so no press is lost.
//
// Positions are pixels of World::screen(), origin bottom-left, y upwards.
//
// Input script: one entry per line, `WHEN COMMAND`; blank lines and text from
// `#` on are ignored. WHEN is a frame number (`120`: applied at the start of
// the world's 120th frame, the first frame being 1) or seconds of unscaled
// time since the start (`2.5s`: applied at the start of the first frame that
// begins at or after 2.5 s). Entries that fall due together apply in file
// order. Commands (X Y in pixels as above, ID an integer, default 0):
//   touch down X Y [ID]      touch move X Y [ID]
//   touch up X Y [ID]        touch cancel X Y [ID]
//   pointer down X Y         pointer up X Y          pointer move X Y
//   click X Y                (pointer down and up at once: pressed this frame)
//   key down NAME            key up NAME             key press NAME
//   text "TEXT"              (\" and \\ escape; reaches an active text input)
//   background               (the window loses the focus: focusLost())
//   quit                     (asks the world to quit)
// Key names as in key.h (keyFromName), e.g. `key press Escape`.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/module.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"

namespace platform {

namespace detail {
struct InputState;
}

class Input : public Module {
  public:
    static constexpr int kMouseTouchId = -1;

    enum class Source {
        SdlWhenAvailable,  // SDL events when a window exists, plus injection
        InjectedOnly       // never touches SDL (tests, headless replays)
    };

    explicit Input(Source source = Source::SdlWhenAvailable);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- Pointer and touches -----------------------------------------------
    // The primary press of this frame: the left mouse button went down, a
    // touch (of any source above) began, or a steering key went down.
    [[nodiscard]] bool primaryPressed() const;
    // The current touches, those that ended or were cancelled in this frame
    // included.
    [[nodiscard]] const std::vector<Touch>& touches() const;
    // The user interface took this frame's pointer press (a button was
    // pressed): it is no primary press, and the touch that carries it (the
    // mouse's stand-in, or the finger nearest the pointer) is left out of
    // touches() until it ends, so a tap on a button neither launches nor steers.
    void claimPointerPress();

    // The mouse, or on a touch screen the first finger (as SDL reports it):
    // for user interfaces. Injected touches do not move it; injectPointer does.
    [[nodiscard]] Vec2 pointerPosition() const;
    [[nodiscard]] bool pointerHeld() const;
    [[nodiscard]] bool pointerPressed() const;   // went down in this frame
    [[nodiscard]] bool pointerReleased() const;  // went up in this frame

    // --- Keys --------------------------------------------------------------
    [[nodiscard]] bool keyPressed(Key key) const;   // went down in this frame (not key repeat)
    [[nodiscard]] bool keyReleased(Key key) const;  // went up in this frame
    [[nodiscard]] bool keyHeld(Key key) const;
    // Any key, mouse button or touch is held.
    [[nodiscard]] bool anyKeyOrButtonHeld() const;

    // -1 (left), 1 (right) or 0: the side of the steering key pressed last
    // among those held.
    [[nodiscard]] int steeringKeys() const;
    [[nodiscard]] bool keyboardSteering() const;
    void setKeyboardSteering(bool on);

    // --- Text input --------------------------------------------------------
    // While active, typed text (UTF-8) arrives in textThisFrame(); Backspace
    // and Enter come as keys. With a window, starts SDL's text input (the
    // on-screen keyboard where there is one).
    void startTextInput();
    void stopTextInput();
    [[nodiscard]] bool textInputActive() const;
    [[nodiscard]] const std::string& textThisFrame() const;
    // Backspace presses of this frame while text input is active (a phone's
    // keyboard may replace a whole word at once).
    [[nodiscard]] int backspacesThisFrame() const;
    // Where the text goes, in screen pixels, and what it holds now: a web
    // page places its own text element there, so that a phone's keyboard
    // opens for it, and keeps it holding what the field holds (a field may
    // refuse characters beyond its limit). Called every frame while a field
    // has the focus; only a change reaches the page.
    void setTextInputArea(Vec2 min, Vec2 size, std::string_view text);

    // --- The application -------------------------------------------------
    // The window lost the focus, was minimised or hidden, or the app is going
    // to the background (phones), in this frame: the moment to pause a game.
    [[nodiscard]] bool focusLost() const;

    // --- Raw events --------------------------------------------------------
    // Raised with each polled SDL event, as `const SDL_Event*`, before the
    // module reads it.
    Event<const void*>& rawEvents() { return rawEvents_; }

    // --- Injection (tests, replays); takes effect at the next beginFrame ---
    // Began = finger down, Moved, Ended = lifted, Cancelled; Stationary is ignored.
    void injectTouch(int id, TouchPhase phase, Vec2 position);
    void injectKey(Key key, bool down);
    // The mouse: moves to `position`, left button held or not.
    void injectPointer(Vec2 position, bool down);
    void injectText(std::string text);
    void injectFocusLost();

    // --- Scripts -----------------------------------------------------------
    // Adds the entries of a script file (format above). On failure returns
    // false with `error` naming the file and line
    // ("replay.txt:12: unknown key \"Fo\""); a file with an error adds nothing.
    [[nodiscard]] bool loadScript(const std::filesystem::path& path, std::string& error);
    // The same for script text; `sourceName` stands for the file in messages.
    [[nodiscard]] bool loadScriptText(std::string_view text, std::string_view sourceName,
                                      std::string& error);
    // Script entries not applied yet.
    [[nodiscard]] std::size_t pendingScriptEntries() const;

    void beginFrame(World& world) override;
    // Also when injected only: a test's window is then read by nobody.
    [[nodiscard]] bool readsWindowEvents() const override { return true; }

  private:
    std::unique_ptr<detail::InputState> state_;
    Event<const void*> rawEvents_;
};

}  // namespace platform
