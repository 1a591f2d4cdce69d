#pragma once
// A flat picture in the world: an image (or a plain rectangle) drawn centred
// on its object, `size` world units wide and high before the object's scale
// and rotation, multiplied by `tint`.
//
// Sprites are drawn in ascending `order`; sprites of one order are grouped by
// image so a whole scene takes a handful of draw calls (their mutual overlap
// within one order is not defined). They are alpha blended and drawn without
// depth testing, after the opaque instanced points.

#include "platform/core/math.h"
#include "platform/render/drawable.h"
#include "platform/render/image.h"

namespace platform {

class Sprite : public Drawable {
  public:
    Sprite() : Drawable(Kind::Sprite) { disableFrameCalls(); }
    explicit Sprite(Image img, Vec2 drawnSize = Vec2(1.0f), Rgba tintColor = {})
        : Drawable(Kind::Sprite), image(std::move(img)), tint(tintColor), size(drawnSize) {
        disableFrameCalls();
    }

    Image image;
    Rgba tint;
    Vec2 size{1.0f, 1.0f};
    bool visible = true;
    int order = 0;
};

}  // namespace platform
