/*
 * Keeps the text of an input field, edits it from typed input and paints it with placeholder,
 * caret and remaining count. textInput builds the edited string and hands it to setText, which
 * cuts it to the limit and reports a change. A submit only leaves an unfocus request; the focus
 * ends when that request has been taken and focusChanged arrives. Refused input stamps refusedAt_,
 * from which paint works out the shake and flash.
 */
#include "platform/ui/text_field.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/detail/utf8.h"
#include "platform/core/world.h"
#include "platform/render/ui_painter.h"

namespace platform {

void TextField::setText(std::string text) {
    // Counted and cut in code points, so a character of several bytes is never split.
    if (characterLimit > 0 &&
        detail::codePointCount(text) > static_cast<std::size_t>(characterLimit))
        text = detail::firstCodePoints(text, static_cast<std::size_t>(characterLimit));
    if (text == text_) return;
    text_ = std::move(text);
    if (onValueChanged) {
        auto callback = onValueChanged;
        world().guarded(*this, "onValueChanged", [&] { callback(text_); });
    }
}

void TextField::focusChanged(bool focused) {
    // A repeated notice stops here, so onEndEdit runs once for each loss of focus.
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused && onEndEdit) {
        auto callback = onEndEdit;
        world().guarded(*this, "onEndEdit", [&] { callback(text_); });
    }
}

void TextField::textInput(const UiTextInput& input) {
    if (!focused_ || !interactable) return;
    std::string next = text_;
    // Backspaces are applied before the new text: "abc" with one backspace and "d" typed becomes
    // "abd".
    for (int i = 0; i < input.backspaces; ++i) detail::popCodePoint(next);
    next += input.text;
    // Checked before setText, which cuts the excess and would leave nothing to notice.
    if (characterLimit > 0 &&
        detail::codePointCount(next) > static_cast<std::size_t>(characterLimit)) {
        ++refusals_;
        refusedAt_ = world().clock().unscaledTime();
    }
    setText(std::move(next));
    if (input.submit) {
        // Runs after setText, so the handler gets the text already cut to the limit, and after
        // onValueChanged.
        if (onSubmit) {
            auto callback = onSubmit;
            world().guarded(*this, "onSubmit", [&] { callback(text_); });
        }
        unfocus();
    }
}

int TextField::charactersLeft() const {
    if (characterLimit <= 0) return -1;
    return characterLimit - static_cast<int>(detail::codePointCount(text_));
}

void TextField::paint(UiPainter& painter) {
    UiRect r = rect();
    // A refusal: a few fading shakes sideways and a flash of refusedColor.
    const float since =
        refusedAt_ < 0.0f ? kRefusalSeconds : world().clock().unscaledTime() - refusedAt_;
    Rgba background = backgroundColor;
    // Without a refusal `since` equals kRefusalSeconds, which fails this test.
    if (since >= 0.0f && since < kRefusalSeconds) {
        const float fade = 1.0f - since / kRefusalSeconds;
        // Twelve swings a second, so about four in all, reaching at most a fifth of the font size;
        // halfway through, fade is 0.5 and so is the flash's share of the colour.
        r.x += std::sin(since * 2.0f * std::numbers::pi_v<float> * 12.0f) * fontSize * 0.2f * fade;
        const auto mix = [fade](float from, float to) { return from + (to - from) * fade; };
        background = {mix(background.r, refusedColor.r), mix(background.g, refusedColor.g),
                      mix(background.b, refusedColor.b), mix(background.a, refusedColor.a)};
    }
    if (background.a > 0.0f) painter.fill(r, background);
    const float pad = fontSize * 0.3f;
    const UiRect inner{r.x + pad, r.y, r.width - 2.0f * pad, r.height};
    const bool showPlaceholder = text_.empty() && !focused_;
    const std::string_view shown = showPlaceholder ? std::string_view(placeholder) : text_;
    // Used as it is when no text is drawn, so the caret still has a height and is centred
    // vertically.
    UiRect box{inner.x, inner.y + (inner.height - fontSize) * 0.5f, 0.0f, fontSize};
    if (!shown.empty()) {
        const TextStyle style{fontSize, showPlaceholder ? placeholderColor : textColor, alignment,
                              FontStyle::Regular, false};
        box = painter.text(inner, shown, style);
    }
    if (focused_) {
        const float caretX = text_.empty() ? inner.x : box.x + box.width;
        painter.fill({caretX + 2.0f, box.y, fontSize * 0.08f, box.height}, textColor);
    }
    if (showCharactersLeft && characterLimit > 0 && (focused_ || !text_.empty())) {
        const TextStyle small{fontSize * 0.7f, placeholderColor, TextAlign::Right,
                              FontStyle::Regular, false};
        painter.text(inner, std::to_string(charactersLeft()), small);
    }
}

}  // namespace platform
