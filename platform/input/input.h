#pragma once
// Player input, an engine module: pointer, touches, keys, game controllers
// ("pads") and text.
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
// throughout; a steering key going down is also a primary press, and so are
// Space, Enter and Up (setKeyboardSteering(false) turns both off). A touch
// that begins and ends within one frame is listed as Began in that frame and
// as Ended in the next, so no press is lost.
//
// Pads (SDL's game-controller layer, any number of them, read as one): their
// buttons and axes are read with padPressed/padHeld/padAxis, and some also
// stand for keys, so that whatever the keys do the pad does too: A is Enter,
// B is Escape, the d-pad and the left stick (pushed past kStickPress) are the
// arrow keys. A key is held while the keyboard or any pad holds it. A pad
// plugged in changes nothing; one pulled out lets go of all it held, and
// padDisconnected() says so for that frame.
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
//   wheel STEPS              (the mouse wheel, at the pointer: positive away from the user)
//   key down NAME            key up NAME             key press NAME
//   pad down BUTTON [PAD]    pad up BUTTON [PAD]     pad press BUTTON [PAD]
//   pad axis AXIS VALUE [PAD]  (VALUE from -1 to 1; sticks: x right, y up)
//   pad connect [PAD]        pad disconnect [PAD]    (PAD an integer, default 0)
//   text "TEXT"              (\" and \\ escape; reaches an active text input)
//   background               (the window loses the focus: focusLost())
//   quit                     (asks the world to quit)
// Key names as in key.h (keyFromName), e.g. `key press Escape`; pad button
// and axis names as in pad.h, e.g. `pad press A`, `pad axis LeftX -0.6`.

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
#include "platform/input/pad.h"
#include "platform/input/touch.h"

namespace platform {

namespace detail {
struct InputState;
}

// What the player pressed, tapped or pushed last to play: a touch (or the
// mouse), a key of the keyboard or a pad.
enum class InputDevice { Touch, Keyboard, Pad };

class Input : public Module {
  public:
    static constexpr int kMouseTouchId = -1;
    // How far the left stick is pushed to hold an arrow key down, and within
    // how much of the middle it lets it go again.
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.3f;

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
    // touch (of any source above) began, or a steering key, Space, Enter or
    // Up went down (from the keyboard or a pad).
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
    // A mouse button other than the left one (the right one: a second action,
    // such as emptying a cell) went down in this frame.
    [[nodiscard]] bool secondaryPressed() const;
    // Notches the mouse wheel turned in this frame, over the pointer:
    // positive away from the user (up; a system set to natural scrolling
    // turns it round), fractions from precise wheels and touchpads.
    [[nodiscard]] float wheelSteps() const;

    // --- Keys --------------------------------------------------------------
    // Went down in this frame (not key repeat), and not yet claimed.
    [[nodiscard]] bool keyPressed(Key key) const;
    // A handler acted on this frame's press of `key`: keyPressed(key) is
    // false for the rest of the frame, so a press that closes one panel does
    // not reach the panel under it too.
    void claimKeyPress(Key key);
    [[nodiscard]] bool keyReleased(Key key) const;  // went up in this frame
    [[nodiscard]] bool keyHeld(Key key) const;
    // Any key, mouse button or touch is held. The keys that work the window
    // (F11, Enter pressed with Alt) and modifiers on their own (Shift, Ctrl,
    // Alt) do not count; the system key, volume, media and lock keys are
    // never reported.
    [[nodiscard]] bool anyKeyOrButtonHeld() const;

    // -1 (left), 1 (right) or 0: the side of the steering key pressed last
    // among those held.
    [[nodiscard]] int steeringKeys() const;
    [[nodiscard]] bool keyboardSteering() const;
    void setKeyboardSteering(bool on);

    // --- Pads ----------------------------------------------------------------
    // Over all connected pads: a button went down in this frame (one press
    // however many pads press it), is held; an axis's value farthest from 0.
    [[nodiscard]] bool padPressed(PadButton button) const;
    [[nodiscard]] bool padHeld(PadButton button) const;
    [[nodiscard]] float padAxis(PadAxis axis) const;
    [[nodiscard]] int padCount() const;
    // A pad was pulled out in this frame.
    [[nodiscard]] bool padDisconnected() const;

    // The device of the last touch, click, playing key (steering keys, Space,
    // Enter, Up) or pad button or stick push; Touch before any.
    [[nodiscard]] InputDevice lastDevice() const;

    // --- Text input --------------------------------------------------------
    // While active, typed text (UTF-8) arrives in textThisFrame(); Backspace
    // and Enter come as keys. With a window, starts SDL's text input (the
    // on-screen keyboard where there is one).
    void startTextInput();
    void stopTextInput();
    [[nodiscard]] bool textInputActive() const;
    [[nodiscard]] const std::string& textThisFrame() const;
    // A paste (Ctrl+V, or Shift+Insert) while text input is active arrives in
    // textThisFrame() as typed text: the first line of the clipboard (below).
    // Backspace presses of this frame while text input is active (a phone's
    // keyboard may replace a whole word at once).
    [[nodiscard]] int backspacesThisFrame() const;
    // Where the text goes, in screen pixels, and what it holds now: a web
    // page places its own text element there, so that a phone's keyboard
    // opens for it, and keeps it holding what the field holds (a field may
    // refuse characters beyond its limit). Called every frame while a field
    // has the focus; only a change reaches the page.
    void setTextInputArea(Vec2 min, Vec2 size, std::string_view text);

    // --- Clipboard -----------------------------------------------------------
    // The system's clipboard while a window exists; without one (headless
    // runs, tests) a clipboard of this module's own.
    void setClipboardText(const std::string& text);
    [[nodiscard]] std::string clipboardText() const;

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
    // A mouse button other than the left one at `position`.
    void injectSecondaryButton(Vec2 position, bool down);
    // The mouse wheel turned `steps` notches (positive away from the user).
    void injectWheel(float steps);
    void injectText(std::string text);
    void injectFocusLost();
    // Pad `pad` plugged in or pulled out; a button or axis of a pad not
    // plugged in plugs it in.
    void injectPadConnected(int pad, bool connected);
    void injectPadButton(PadButton button, bool down, int pad = 0);
    void injectPadAxis(PadAxis axis, float value, int pad = 0);  // value clamped to -1..1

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
