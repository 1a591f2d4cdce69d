/*
 * Derives the sky's angle from the clock instead of adding up steps: at 1.2 degrees per second,
 * 100 s gives 120.
 */
#include "frontend/rotate_sky.h"

#include "platform/core/world.h"
#include "platform/render/renderer.h"

namespace frontend {

void rotateSky::onUpdate() {
    auto* renderer = world().module<platform::Renderer>();
    if (!renderer) return;  // nothing draws a sky
    renderer->skyMaterial().setFloat(platform::shader_property::sky::kRotation,
                                     world().clock().time() * rotSpeed);
}

}  // namespace frontend
