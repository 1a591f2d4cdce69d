/*
 * Moves a 3D body's state between the component and the arrays of the physics module. While
 * physics_ is set, the entries at slot_ hold the live velocity and waiting forces, and the getters
 * read them there; otherwise the component's own fields answer. Settings are written to both, so
 * they are kept while the body is not simulated.
 */
#include "platform/physics/rigid_body_3d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_3d.h"

namespace platform {

RigidBody3D::RigidBody3D() {
    disableFrameCalls();
}

RigidBody3D::~RigidBody3D() {
    if (physics_) physics_->detach(*this, false);
}

void RigidBody3D::onEnable() {
    if (Physics3D* physics = world().module<Physics3D>()) physics->attach(*this);
}

void RigidBody3D::onDisable() {
    if (physics_) physics_->detach(*this);
}

Vec3 RigidBody3D::velocity() const {
    return physics_ ? physics_->velocities_[slot_] : velocity_;
}

void RigidBody3D::setVelocity(Vec3 velocity) {
    velocity_ = velocity;
    if (physics_) physics_->velocities_[slot_] = velocity;
}

void RigidBody3D::setMass(float mass) {
    // The floor keeps the inverse mass finite: setMass(0) stores 1e-6, whose inverse is about
    // 1000000.
    mass_ = std::max(mass, 1e-6f);
    if (physics_) physics_->inverseMasses_[slot_] = 1.0f / mass_;
}

void RigidBody3D::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (physics_) physics_->drags_[slot_] = drag_;
}

void RigidBody3D::setUseGravity(bool use) {
    useGravity_ = use;
    if (physics_) physics_->gravityScales_[slot_] = use ? 1.0f : 0.0f;
}

void RigidBody3D::addForce(Vec3 force) {
    if (physics_) {
        physics_->forces_[slot_] += force;
    } else {
        pendingForce_ += force;
    }
}

Vec3 RigidBody3D::position() const {
    // The module's position counts only while the Transform still has the version recorded for it;
    // once they differ, the Transform answers.
    if (physics_ && transform().version() == physics_->versions_[slot_])
        return physics_->positions_[slot_];
    return transform().position();
}

void RigidBody3D::setStepForce(StepForce3D* source) {
    stepForce_ = source;
    if (physics_) physics_->stepForces_[slot_] = source;
}

Vec3 RigidBody3D::pendingForce() const {
    return physics_ ? physics_->forces_[slot_] : pendingForce_;
}

}  // namespace platform
