#pragma once
// A one-line text input field. Pressing it gives it keyboard focus, which
// starts text input (SDL text input: the on-screen keyboard on phones, the
// physical keyboard on desktops); typed characters are appended, Backspace
// removes the last character, Enter submits and ends the focus, and pressing
// another control ends the focus too (a press on no control keeps it).
//
// With a characterLimit, typing or pasting beyond it is refused visibly: the
// characters that fit go in, and the field shakes and flashes for a moment.
// showCharactersLeft shows how many may still be typed, at its right end.

#include <functional>
#include <string>
#include <utility>

#include "platform/core/math.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_element.h"

namespace platform {

class TextField : public UiElement {
  public:
    TextField() = default;

    [[nodiscard]] const std::string& text() const { return text_; }
    // Replaces the text (cut to characterLimit); calls onValueChanged when it changes.
    void setText(std::string text);
    [[nodiscard]] bool isFocused() const { return focused_; }
    // Focus from code; the user-interface pass starts text input for it.
    void focus() { focusRequested_ = true; }
    void unfocus() { unfocusRequested_ = true; }

    std::string placeholder;
    int characterLimit = 0;  // characters (not bytes); 0 means none
    bool interactable = true;
    float fontSize = 48.0f;
    Rgba textColor{0.0f, 0.0f, 0.0f, 1.0f};
    Rgba placeholderColor{0.5f, 0.5f, 0.5f, 1.0f};
    Rgba backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlign alignment = TextAlign::Left;
    bool showCharactersLeft = false;
    // The background's colour at the height of a refusal's flash.
    Rgba refusedColor{1.0f, 0.55f, 0.55f, 1.0f};
    static constexpr float kRefusalSeconds = 0.35f;

    // Characters that may still be typed (-1 without a limit).
    [[nodiscard]] int charactersLeft() const;
    // How often input was refused for the limit.
    [[nodiscard]] int refusals() const { return refusals_; }

    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onSubmit;   // Enter
    std::function<void(const std::string&)> onEndEdit;  // focus lost, by any means

    void paint(UiPainter& painter) override;
    [[nodiscard]] bool interactive() const override { return true; }
    [[nodiscard]] bool takesText() const override { return interactable; }
    void focusChanged(bool focused) override;
    void textInput(const UiTextInput& input) override;

    // Used by the user-interface pass.
    bool takeFocusRequest() { return std::exchange(focusRequested_, false); }
    bool takeUnfocusRequest() { return std::exchange(unfocusRequested_, false); }

  private:
    std::string text_;
    bool focused_ = false;
    bool focusRequested_ = false;
    bool unfocusRequested_ = false;
    int refusals_ = 0;
    float refusedAt_ = -1.0f;  // unscaled time of the last refusal
};

}  // namespace platform
