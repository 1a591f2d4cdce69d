#pragma once
// What a contact tells the components of the two objects involved, and the
// surface properties of a collider.

#include <vector>

#include "platform/core/math.h"

namespace platform {

class GameObject;
class Collider2D;
class RigidBody2D;

// Surface of a collider. When two colliders touch, their friction combines as
// the square root of the product and their bounciness as the larger of the two,
// so a ball with friction 0 and bounciness 1 bounces off anything without
// losing speed.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    // 0: no bounce; 1: the speed along the contact normal is kept in full.
    float bounciness = 0.0f;
};

// A solid contact that began during the last physics step, seen from one of
// the two objects. Delivered through ContactListener2D::onContact after the step.
struct Collision2D {
    GameObject& other;
    Collider2D* otherCollider = nullptr;
    // The other object's rigid body; null when the other collider is static.
    RigidBody2D* otherBody = nullptr;
    // This object's collider that was touched.
    Collider2D* collider = nullptr;
    // World positions where the two touch (one or two points).
    std::vector<Vec2> contactPoints;
    // Unit vector from this object towards the other at the contact.
    Vec2 normal{0.0f};
    // The other's velocity minus this one's, as it was when they first touched
    // (before the bounce).
    Vec2 relativeVelocity{0.0f};
};

}  // namespace platform
