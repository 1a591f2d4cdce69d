/*
 * Supplies a rigid body with the summed pull of a shared list of points. Taking a list raises a
 * class-wide change counter, which lets a caller that hands out lists notice a replacement without
 * visiting each component.
 */
#include "intro/gravity.h"

#include "intro/static_state.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigid_body_3d.h"

namespace intro {

using platform::Vec3;

namespace {

const Gravity::ForceVectors& emptyList() {
    // One empty list serves every component, so clearing allocates nothing further.
    static const Gravity::ForceVectors empty =
        std::make_shared<const std::vector<Gravity::ForceVector>>();
    return empty;
}

}  // namespace

std::uint64_t Gravity::listChanges() {
    return classState.gravityListChanges;
}

void Gravity::SetForce(float forceMagnitude, Vec3 target) {
    ++classState.gravityListChanges;
    forceVectors = std::make_shared<const std::vector<ForceVector>>(
        std::vector<ForceVector>{ForceVector(forceMagnitude, target)});
}

void Gravity::SetForce(ForceVectors list) {
    ++classState.gravityListChanges;
    forceVectors = list ? std::move(list) : emptyList();
}

Vec3 Gravity::forceAt(Vec3 p) {
    Vec3 compound(0.0f);
    if (forceVectors) {
        for (const ForceVector& f : *forceVectors) {
            const Vec3 away = p - f.target;
            const float d2 = glm::dot(away, away);
            // On the target itself the direction is undefined: that entry waits.
            if (d2 == 0.0f) continue;
            // Since away has length d, dividing by d squared leaves magnitude / d: -30 at offset
            // (3, 4, 0) gives (-3.6, -4.8, 0), of length 6.
            compound += away * (f.forceMagnitude / d2);
        }
    }
    compoundForce_ = compound;
    return compound;
}

void Gravity::onStart() {
    body = gameObject().getComponent<platform::RigidBody3D>();
    // A list handed over before the first frame does not survive it.
    ++classState.gravityListChanges;
    forceVectors = emptyList();
    if (body) body->setStepForce(this);
}

void Gravity::onEnable() {
    // The body is null until onStart, which does the first registration itself.
    if (body) body->setStepForce(this);
}

void Gravity::onDisable() {
    // Another step force set on the body meanwhile stays in place.
    if (body && body->stepForce() == this) body->setStepForce(nullptr);
    compoundForce_ = Vec3(0.0f);
}

}  // namespace intro
