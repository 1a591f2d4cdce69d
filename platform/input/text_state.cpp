/*
 * Gathers what was typed in one frame, as text and a count of backspaces, while text input is
 * active. beginFrame empties both and leaves the active flag alone, so input may span many frames.
 * Clipboard calls try SDL first and fall back to a string held here.
 */
#include "platform/input/detail/text_state.h"

#include <algorithm>

#include "platform/input/detail/sdl_events.h"

namespace platform::detail {

namespace {

// A name field takes one line: a pasted text ends at its first line break.
std::string firstLine(std::string text) {
    // Without a line break the search gives npos, the largest size, so the minimum keeps the whole
    // text; "ab\r\ncd" is cut to 2 characters.
    text.resize(std::min(text.size(), text.find_first_of("\r\n")));
    return text;
}

}  // namespace

void TextState::beginFrame() {
    text_.clear();
    backspaces_ = 0;
}

void TextState::keyDown(Key k, const KeyState& keys) {
    if (!active_) return;
    if (k == Key::Backspace) ++backspaces_;
    const bool paste = (k == Key::V && keys.ctrlHeld()) || (k == Key::Insert && keys.shiftHeld());
    if (paste) text_ += firstLine(clipboard());
}

void TextState::typed(const std::string& text) {
    if (active_) text_ += text;
}

void TextState::start() {
    if (active_) return;
    active_ = true;
    if (usesSdl_) SdlEvents::startTextInput();
}

void TextState::stop() {
    if (!active_) return;
    active_ = false;
    // Makes the first placeArea after the next start go through, even with an unchanged area, and
    // pass true as its last argument.
    areaShown_ = false;
    if (usesSdl_) SdlEvents::stopTextInput();
}

void TextState::placeArea(Vec2 min, Vec2 size, std::string_view text) {
    if (!active_ || !usesSdl_) return;
    if (areaShown_ && areaMin_ == min && areaSize_ == size && areaText_ == text) return;
    areaMin_ = min;
    areaSize_ = size;
    areaText_ = text;
    SdlEvents::placeTextInput(min, size, text, !areaShown_);
    areaShown_ = true;
}

void TextState::setClipboard(const std::string& text) {
    if (usesSdl_ && SdlEvents::available() && SdlEvents::setClipboardText(text)) return;
    clipboard_ = text;
}

std::string TextState::clipboard() const {
    if (usesSdl_ && SdlEvents::available())
        if (auto text = SdlEvents::clipboardText()) return *text;
    return clipboard_;
}

}  // namespace platform::detail
