#pragma once
// A user-interface image: fills its layout rectangle with `image` (or plain
// colour without one) multiplied by `color`. A colour with alpha 0 hides it.

#include "platform/core/math.h"
#include "platform/render/image.h"
#include "platform/ui/ui_element.h"

namespace platform {

class UiImage : public UiElement {
  public:
    UiImage() = default;
    explicit UiImage(Rgba imageColor, Image img = {}) : color(imageColor), image(std::move(img)) {}

    Rgba color;
    Image image;
    // Keeps the image's shape, centred in the rectangle.
    bool preserveAspect = false;

    void paint(UiPainter& painter) override;
};

}  // namespace platform
