/*
 * Switches a particle between free and allocated, setting its gravity to the opposite of the flag,
 * and passes motion requests to the mover and forces to the gravity. A request allocates the
 * particle; the mover's finished event comes back through OnMoverFinished and frees it. onCreate
 * fills the component pointers the other methods use, so requests must come after it.
 */
#include "intro/planetesimal.h"

#include <algorithm>

#include "intro/mover.h"
#include "intro/space.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigid_body_3d.h"

namespace intro {

using platform::Vec3;

void Planetesimal::onCreate() {
    body = gameObject().getComponent<platform::RigidBody3D>();
    gravity = gameObject().getComponent<Gravity>();
    mover = gameObject().getComponent<Mover>();
    if (!body || !gravity || !mover)
        throw platform::MissingReference(
            "a planetesimal needs a 3D rigid body, a Gravity and a Mover on its object");
    mover->MoverFinished.add(this, &Planetesimal::OnMoverFinished);
}

void Planetesimal::onDestroy() {
    if (mover) mover->MoverFinished.remove(this, &Planetesimal::OnMoverFinished);
    // Scenes go in creation order, which is the list's order: the entry is
    // found at once.
    auto& list = Space::planetesimals;
    const auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    // Erasing shifts the later entries down and keeps their order, which sequential title
    // selection counts on.
    if (it != list.end()) list.erase(it);
}

void Planetesimal::MoveTo(Vec3 target, float time, float delay, bool sphericalLerp) {
    // Set before the delay runs out, so that a random title formation does not pick a particle
    // already waiting for its move.
    SetAllocation(true);
    mover->MoveTo(target, time, delay, sphericalLerp);
}

void Planetesimal::SpreadAround(float range, float time, float delay, bool sphericalLerp) {
    SetAllocation(true);
    mover->SpreadAround(range, time, delay, sphericalLerp);
}

void Planetesimal::SetGravityForce(float gravityForce, Vec3 target) {
    gravity->SetForce(gravityForce, target);
}

void Planetesimal::SetGravityForce(Gravity::ForceVectors forceVectors) {
    gravity->SetForce(std::move(forceVectors));
}

void Planetesimal::SetVelocity(Vec3 velocity) {
    body->setVelocity(velocity);
}

void Planetesimal::SetFree() {
    SetAllocation(false);
}

void Planetesimal::OnMoverFinished(Vec3 velocity) {
    SetAllocation(false);
    SetVelocity(velocity);
}

void Planetesimal::SetAllocation(bool value) {
    isAllocated = value;
    gravity->setEnabled(!value);
}

}  // namespace intro
