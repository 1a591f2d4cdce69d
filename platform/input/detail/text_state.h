#pragma once
// Private to the input module: typed text while text input is active, with
// pastes and Backspace presses, where the focused field is for a page's own
// text element, and the clipboard.

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/detail/key_state.h"

namespace platform::detail {

class TextState {
  public:
    // `usesSdl`: SDL's text input, the page's text element and the system's
    // clipboard, while a window exists.
    explicit TextState(bool usesSdl) : usesSdl_(usesSdl) {}

    void beginFrame();
    // A key went down: Backspace is counted, and a paste (Ctrl+V, Shift+Insert)
    // types the clipboard's first line, while text input is active.
    void keyDown(Key k, const KeyState& keys);
    void typed(const std::string& text);

    void start();
    void stop();
    void placeArea(Vec2 min, Vec2 size, std::string_view text);

    [[nodiscard]] bool active() const { return active_; }
    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] int backspaces() const { return backspaces_; }

    void setClipboard(const std::string& text);
    [[nodiscard]] std::string clipboard() const;

  private:
    bool usesSdl_;
    bool active_ = false;
    std::string text_;
    int backspaces_ = 0;  // Backspace presses of this frame while active
    // Where the focused text field is, and whether the page was told.
    Vec2 areaMin_{0.0f}, areaSize_{0.0f};
    std::string areaText_;
    bool areaShown_ = false;
    std::string clipboard_;  // without a window
};

}  // namespace platform::detail
