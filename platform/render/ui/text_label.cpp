/*
 * Draws a label's string into its layout rectangle, skipping empty text and fully transparent
 * colours.
 */
#include "platform/render/ui/text_label.h"

#include "platform/render/detail/ui_painter.h"

namespace platform {

void TextLabel::paint(detail::UiPainter& painter) {
    if (text_.empty() || color.a <= 0.0f) return;
    painter.text(rect(), text_, {fontSize, color, alignment, style, wrap});
}

}  // namespace platform
