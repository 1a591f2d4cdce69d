/*
 * Draws a label's text in its rectangle, skipping empty text and fully transparent colour.
 */
#include "platform/ui/text_label.h"

#include "platform/render/ui_painter.h"

namespace platform {

void TextLabel::paint(UiPainter& painter) {
    if (text_.empty() || color.a <= 0.0f) return;
    painter.text(rect(), text_, {fontSize, color, alignment, style, wrap});
}

}  // namespace platform
