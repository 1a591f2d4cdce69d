/*
 * Stores a body's settings and passes them on to Box2D while it is attached, so they can be set
 * before or after joining the world. Plain values go straight to the Box2D body, whereas changes
 * to the type, rotation lock or y freeze go through the module, which has more to rebuild.
 */
#include "platform/physics/rigid_body_2d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/detail/physics_2d_state.h"
#include "platform/physics/physics_2d.h"

namespace platform {

RigidBody2D::RigidBody2D() {
    disableFrameCalls();
}

RigidBody2D::~RigidBody2D() {
    // The object may be partly destroyed by now, so the module is told not to touch it.
    if (physics_) physics_->detachBody(*this, false);
}

void RigidBody2D::onEnable() {
    if (Physics2D* physics = world().module<Physics2D>()) physics->attachBody(*this);
}

void RigidBody2D::onDisable() {
    if (physics_) physics_->detachBody(*this);
}

void RigidBody2D::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (physics_) physics_->bodySettingsChanged(*this);
}

Vec2 RigidBody2D::velocity() const {
    // The stored value is just the last one set; an attached body's real velocity is known to
    // Box2D.
    if (!body_) return velocity_;
    const b2Vec2 v = body_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody2D::setVelocity(Vec2 velocity) {
    if (freezeY_) velocity.y = 0.0f;
    velocity_ = velocity;
    if (body_) body_->body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float RigidBody2D::angularVelocity() const {
    return body_ ? glm::degrees(body_->body->GetAngularVelocity()) : angularVelocity_;
}

void RigidBody2D::setAngularVelocity(float degreesPerSecond) {
    // Degrees on this side, radians in Box2D.
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void RigidBody2D::setMass(float mass) {
    // Kept above zero because addImpulse and Box2D divide by it.
    mass_ = std::max(mass, 1e-6f);
    if (body_) detail::applyMass(*body_);
}

void RigidBody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->body->SetGravityScale(scale);
}

void RigidBody2D::setFixedRotation(bool fixed) {
    if (fixedRotation_ == fixed) return;
    fixedRotation_ = fixed;
    if (physics_) physics_->bodySettingsChanged(*this);
}

void RigidBody2D::setLinearDrag(float drag) {
    linearDrag_ = std::max(drag, 0.0f);
    if (body_) body_->body->SetLinearDamping(linearDrag_);
}

void RigidBody2D::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (body_) body_->body->SetAngularDamping(angularDrag_);
}

void RigidBody2D::setFreezeY(bool freeze) {
    if (freezeY_ == freeze) return;
    freezeY_ = freeze;
    if (freeze) velocity_.y = 0.0f;
    if (physics_) physics_->bodySettingsChanged(*this);
}

void RigidBody2D::setBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->body->SetBullet(bullet);
}

void RigidBody2D::setInterpolation(bool interpolate) {
    interpolation_ = interpolate;
}

void RigidBody2D::addForce(Vec2 force) {
    // Gathered until the next step applies it; a kinematic body ignores forces.
    if (!kinematic_) pendingForce_ += force;
}

void RigidBody2D::addImpulse(Vec2 impulse) {
    if (kinematic_) return;
    if (body_) {
        // The factor cancels against the scaled mass, so impulse 4 on mass 2 adds a speed of 2,
        // frozen or not.
        const Vec2 scaled = impulse * detail::massScaleOf(*this);
        body_->body->ApplyLinearImpulseToCenter(b2Vec2(scaled.x, scaled.y), true);
        // Setting the velocity again drops the y part that the impulse may have added.
        if (freezeY_) setVelocity(velocity());
    } else {
        setVelocity(velocity_ + impulse / mass_);
    }
}

Vec2 RigidBody2D::position() const {
    // While attached this is the simulated position, which can differ from a Transform that code
    // has just moved.
    if (body_) {
        const b2Vec2 p = body_->body->GetPosition();
        return {p.x, p.y};
    }
    return Vec2(transform().position());
}

}  // namespace platform
