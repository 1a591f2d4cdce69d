/*
 * Moves a particle material's texture offset every frame, starting from the offset onStart reads
 * and carrying the running value in partOffset.
 */
#include "frontend/circuit_texture_scroll.h"

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/render/particle_effect.h"

namespace frontend {

void CircuitTextureScroll::onStart() {
    ps = gameObject().getComponent<platform::ParticleEffect>();
    if (!ps) throw platform::MissingReference("CircuitTextureScroll needs a particle effect");
    particleMaterial = &ps->material();
    partOffset = particleMaterial->mainTextureOffset();
}

void CircuitTextureScroll::onLateUpdate() {
    // At speed -1 an offset of -0.99 and a 0.02 s frame give -1.01, which becomes 0.
    float y = partOffset.y + partTextureScrollSpeed * world().clock().deltaTime();
    // Only the lower bound: what lies beyond −1 is dropped, not wrapped.
    if (y <= -1.0f) y = 0.0f;
    partOffset.y = y;
    particleMaterial->setMainTextureOffset({partOffset.x, partOffset.y});
}

}  // namespace frontend
