/*
 * Finds the layout component on the element's own object.
 */
#include "platform/ui/ui_element.h"

#include "platform/core/game_object.h"

namespace platform {

RectTransform* UiElement::rectTransform() const {
    return gameObject().getComponent<RectTransform>();
}

}  // namespace platform
