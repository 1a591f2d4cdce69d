#pragma once
// A small round 3D particle at its object's position (including the draw
// offset), drawn as a camera-facing, sphere-shaded disc `size` world units
// across. All instanced points of a frame are drawn together per camera, as
// point sprites (one draw call), opaque and depth tested, before the
// sprites; the few too large on screen for the driver's point sprites are
// drawn as instanced quads (a second one).

#include "platform/core/math.h"
#include "platform/render/drawable.h"

namespace platform {

class InstancedPoint : public Drawable {
  public:
    InstancedPoint() : Drawable(Kind::InstancedPoint) { disableFrameCalls(); }
    explicit InstancedPoint(Rgba c, float s = 0.1f)
        : Drawable(Kind::InstancedPoint), color(c), size(s) {
        disableFrameCalls();
    }

    Rgba color;
    float size = 0.1f;
    bool visible = true;
};

}  // namespace platform
