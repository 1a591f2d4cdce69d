#pragma once
// A text label: UTF-8 text drawn inside its layout rectangle.
//
// Glyphs come from a TrueType font (DejaVu Sans from the system's font
// folders, found at run time) rasterised at the pixel size they are drawn
// at, so text stays crisp at any window size. Characters it lacks (CJK,
// Hangul) come from a fallback font (Droid Sans Fallback), and one that no
// font has shows as the replacement character U+FFFD; runs of right-to-left
// letters read from the right. Without a font file a built-in line font
// draws the text instead, so it never vanishes.
//
// `fontSize` is the line height in canvas reference pixels. Lines break at
// "\n" and, with `wrap`, between words that would overflow the rectangle.

#include <cstdint>
#include <string>

#include "platform/core/math.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/ui_element.h"

namespace platform {

class TextLabel : public UiElement {
  public:
    TextLabel() { blocksPointer = false; }
    explicit TextLabel(std::string text, float size = 48.0f, Rgba textColor = {})
        : fontSize(size), color(textColor), text_(std::move(text)) {
        blocksPointer = false;
    }

    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    float fontSize = 48.0f;
    Rgba color;
    TextAlign alignment = TextAlign::Center;
    FontStyle style = FontStyle::Regular;
    bool wrap = false;

    void paint(UiPainter& painter) override;

  private:
    std::string text_;
};

}  // namespace platform
