#pragma once
// A body of the 2D physics: dynamic (moved by forces, gravity and contacts) or
// kinematic (moved only by its velocity, not pushed by anything).
//
// The body's place is its object's world position and its angle the rotation
// about z. Code that moves the object's Transform teleports the body before
// the next physics step; after each step a dynamic or kinematic body writes
// its position (and, unless its rotation is fixed, its angle) back to the
// Transform, keeping z.
//
// Colliders on the same object belong to this body; a collider on an object
// without a RigidBody2D is static.
//
// Settings may be changed at any time, also before the component is created
// or while it is inactive; they take effect when the body is in the physics
// world (a world without a Physics2D module keeps them and simulates nothing).

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Physics2D;
namespace detail {
struct Access2D;
struct Body2D;
}  // namespace detail

class RigidBody2D : public Component {
  public:
    RigidBody2D();
    ~RigidBody2D() override;

    // A kinematic body ignores forces, gravity and contacts (it still reports
    // contacts with dynamic bodies) and moves only by its velocity. Switching
    // keeps position and velocity.
    [[nodiscard]] bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    // World units per second.
    [[nodiscard]] Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    [[nodiscard]] float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // Default 1. Not taken from the colliders' sizes.
    [[nodiscard]] float mass() const { return mass_; }
    void setMass(float mass);
    // Multiplies the world's gravity for this body. Default 1.
    [[nodiscard]] float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // A body with fixed rotation never turns. Default false.
    [[nodiscard]] bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);
    // Velocity damping per second: v *= 1 / (1 + drag * step) each step. Default 0.
    [[nodiscard]] float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    // Keeps the body on the horizontal line through where it stands when this
    // is switched on (or where code last moved it): it moves along x only,
    // never turns, and is stopped by static colliders, while bodies that
    // strike it bounce off as from a wall and cannot push it (forces and
    // impulses still act by its mass). Default false.
    [[nodiscard]] bool freezeY() const { return freezeY_; }
    void setFreezeY(bool freeze);

    // Continuous collision against other dynamic bodies as well (against
    // static and kinematic ones it is always on), for small fast bodies.
    [[nodiscard]] bool isBullet() const { return bullet_; }
    void setBullet(bool bullet);

    // Draws the body between its last two physics steps (through the
    // Transform's draw offset) so motion looks smooth at any display rate.
    // Default true.
    [[nodiscard]] bool interpolation() const { return interpolation_; }
    void setInterpolation(bool interpolate);

    // A continuous force for the next physics step only: that step changes
    // the velocity by force * step / mass. Forces added before one step add
    // up. Ignored while kinematic.
    void addForce(Vec2 force);
    // Changes the velocity at once by impulse / mass. Ignored while kinematic.
    void addImpulse(Vec2 impulse);

    // The body's world position as physics sees it (the Transform's otherwise).
    [[nodiscard]] Vec2 position() const;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics2D;
    friend struct detail::Access2D;

    bool kinematic_ = false;
    Vec2 velocity_{0.0f};
    float angularVelocity_ = 0.0f;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    bool fixedRotation_ = false;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeY_ = false;
    bool bullet_ = false;
    bool interpolation_ = true;
    Vec2 pendingForce_{0.0f};

    Physics2D* physics_ = nullptr;  // set while the body is in the physics world
    detail::Body2D* body_ = nullptr;
};

}  // namespace platform
