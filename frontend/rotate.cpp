#include "frontend/rotate.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace frontend {

void rotate::onUpdate() {
    const float dt = world().clock().deltaTime();
    // One Euler turn in the object's own frame, composed z, then x, then y.
    transform().rotateLocal({x * dt, y * dt, z * dt});
}

}  // namespace frontend
