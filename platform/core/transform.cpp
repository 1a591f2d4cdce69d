/*
 * Places objects in a tree in which each transform stores values relative to its parent, and world
 * values are worked out afresh by walking up the chain. World setters convert to local values and
 * go through the local setters, which end in touch() to raise the version and tell observers.
 * Re-parenting has to keep four things in step: both parent pointers, the parent's child list, and
 * the observer counts up the chain.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"

namespace platform {

void Transform::setLocalPosition(Vec3 p) {
    // Checked inside a member function because offsetof needs the complete class and access to a
    // private field.
    static_assert(offsetof(Transform, drawOffset_) + sizeof(Vec3) <= 64,
                  "the fields every frame reads share one cache line");
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quat r) {
    localRotation_ = r;
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}

// The rightmost factor acts first: scale, then rotation, then translation, then the same for each
// parent in turn.
Mat4 Transform::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->transform().localToWorld() * local : local;
}

// The draw offset is added to the local position, so it is measured in the parent's space, and
// offsets of parents carry down to their children.
Mat4 Transform::drawMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_ + drawOffset_) *
                 glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->transform().drawMatrix() * local : local;
}

// An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
// Under an unrotated root parent at x = 10 with scale 2, local x = 1 gives 10 + 2 * 1 = 12.
Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->transform().localToWorld() * Vec4(localPosition_, 1.0f));
}

Quat Transform::rotation() const {
    return parent_ ? parent_->transform().rotation() * localRotation_ : localRotation_;
}

// Inverts what position() does, so the parent's matrix must be invertible: no scale of zero on an
// axis anywhere up the chain.
void Transform::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    setLocalPosition(Vec3(glm::inverse(parent_->transform().localToWorld()) * Vec4(world, 1.0f)));
}

// Solves parent * local = world for local, the product that rotation() forms.
void Transform::setRotation(Quat world) {
    setLocalRotation(parent_ ? glm::inverse(parent_->transform().rotation()) * world : world);
}

void Transform::rotateLocal(Vec3 eulerDegrees) {
    const Vec3 r = glm::radians(eulerDegrees);
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    // z is applied first, then x, then y: the rightmost factor acts first.
    setLocalRotation(localRotation_ * (qy * qx * qz));
}

// The delta is 1 when an observer arrives, -1 when one leaves and 0 when one replaces another, so
// the counts up the chain change only when needed.
void Transform::setObserver(Observer* observer) {
    const std::ptrdiff_t delta = (observer ? 1 : 0) - (observer_ ? 1 : 0);
    observer_ = observer;
    if (delta != 0) countObservers(delta);
}

// Tells its own observer first, then goes down into watched children. An observer must not change
// the child lists being walked here.
void Transform::notifyObservers() {
    if (observer_) observer_->transformChanged();
    for (GameObject* child : children_) {
        Transform& t = child->transform();
        if (t.observedBelow_ != 0) t.notifyObservers();
    }
}

void Transform::countObservers(std::ptrdiff_t delta) {
    for (Transform* t = this; t; t = t->parent_ ? &t->parent_->transform() : nullptr)
        t->observedBelow_ += delta;
}

// The counts and the child list are reached through parent_, so it is cleared last. This object's
// own count stays, ready to be added to a new parent.
void Transform::detachFromParent() {
    if (!parent_) return;
    if (observedBelow_ != 0) parent_->transform().countObservers(-observedBelow_);
    std::erase(parent_->transform().children_, owner_);
    parent_ = nullptr;
    parentTransform_ = nullptr;
}

void Transform::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == owner_) return;
    // A removed parent's memory goes at the end of the frame: never hang from it.
    if (parent && parent->isRemoved()) parent = nullptr;
    // A removed parent has just become null, which for a root object means no change.
    if (parent == parent_) return;
    // Refuse cycles: the new parent must not lie below this object.
    for (GameObject* p = parent; p; p = p->transform().parent_)
        if (p == owner_) return;

    // World values are read while the old parent is still linked; after the detach they would be
    // lost.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = parent_ ? localScale_ * parentScale() : localScale_;
    // The version is own plus the parents': under a parent with a smaller one it
    // could come back to a value already seen, and a move would go unnoticed.
    const std::uint64_t before = version();
    detachFromParent();
    parent_ = parent;
    parentTransform_ = parent_ ? &parent_->transform() : nullptr;
    // Say own 2 and parent 5 make 7; under a parent at 1 the sum would be 3, so own rises by 4 and
    // the sum stays 7 until the changes below raise it.
    if (const std::uint64_t after = version(); after < before) ownVersion_ += before - after;
    if (parent_) {
        parent_->transform().children_.push_back(owner_);
        if (observedBelow_ != 0) parent_->transform().countObservers(observedBelow_);
    }
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Divides out the new parents' scale axis by axis; an axis where that is zero takes the
        // world scale as it is. World scale 6 under a parent scale of 2 gives local 3.
        const Vec3 ps = parent_ ? parentScale() : Vec3(1.0f);
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    touch();
    owner_->refreshActive(parent_ ? parent_->activeInHierarchy() : true);
}

// Multiplies scales per axis and ignores rotations between levels, so under rotated, unevenly
// scaled parents the result is an approximation.
Vec3 Transform::parentScale() const {
    Vec3 s(1.0f);
    for (GameObject* p = parent_; p; p = p->transform().parent_) s *= p->transform().localScale_;
    return s;
}

}  // namespace platform
