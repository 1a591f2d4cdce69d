/*
 * Holds a collider's settings and passes changes on to the Physics2D module while the collider is
 * attached to it. Enabling attaches and disabling detaches; in between, physics_ is set. Outside
 * that span the setters just store their values, which count at the next attach.
 */
#include "platform/physics/collider_2d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/detail/physics_2d_state.h"
#include "platform/physics/physics_2d.h"

namespace platform {

Collider2D::Collider2D() {
    disableFrameCalls();
}

Collider2D::~Collider2D() {
    // False tells the physics to leave the object alone, as the component is already being
    // destroyed.
    if (physics_) physics_->detachCollider(*this, false);
}

void Collider2D::onEnable() {
    if (Physics2D* physics = world().module<Physics2D>()) physics->attachCollider(*this);
}

void Collider2D::onDisable() {
    if (physics_) physics_->detachCollider(*this);
}

void Collider2D::setOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (physics_) physics_->colliderKindChanged(*this);
}

void Collider2D::setMaterial(const PhysicsMaterial2D& material) {
    // Stored before the call, because colliderMaterialChanged reads the material back from the
    // collider.
    material_ = material;
    if (physics_) physics_->colliderMaterialChanged(*this);
}

void Collider2D::setCategory(int category) {
    category_ = std::clamp(category, 0, Physics2D::kCategoryCount - 1);
    if (physics_) physics_->colliderFilterChanged(*this);
}

RigidBody2D* Collider2D::attachedRigidBody() const {
    // While attached, the physics record decides, so a RigidBody2D that is not in the physics
    // gives null here; otherwise the object's components are searched.
    if (fixture_) return fixture_->body->rigidBody;
    return gameObject().getComponent<RigidBody2D>();
}

void Collider2D::shapeChanged() {
    if (physics_) physics_->colliderShapeChanged(*this);
}

void BoxCollider2D::setSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

void CircleCollider2D::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

}  // namespace platform
