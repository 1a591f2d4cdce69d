#include "app/scenes/editor/list_scroll.h"

#include <cmath>

namespace app {

void ListScroll::pointerDown(const platform::UiPointer& p) {
    dragStartY_ = p.position.y;
    dragStartFirst_ = controller->firstShown();
}

// The finger going up takes the rows with it: later levels come in below.
void ListScroll::pointerDrag(const platform::UiPointer& p) {
    const auto rows = static_cast<int>(std::lround((p.position.y - dragStartY_) / rowStep));
    controller->scrollTo(dragStartFirst_ + rows);
}

// A turn away from the user goes back towards the first level.
void ListScroll::scrollWheel(float steps) {
    wheelRest_ += steps;
    const float whole = std::trunc(wheelRest_);
    if (whole == 0.0f) return;
    wheelRest_ -= whole;
    controller->scrollTo(controller->firstShown() - static_cast<int>(whole));
}

}  // namespace app
