#pragma once
// The 2D physics world (Box2D underneath), an engine module.
//
//   auto& physics = world.addModule<platform::Physics2D>();
//   physics.setGravity({0.0f, -9.81f});
//   physics.setCollides(kBallCategory, kPowerUpCategory, false);
//
// Each fixed step of the world's clock (Clock::fixedStep, 0.02 s by default,
// at most Clock::maxStepsPerFrame steps a frame; none at time scale 0):
//   1. bodies whose Transform was moved by code since the last step are
//      placed there; forces added since the last step are applied;
//   2. the world is simulated for one step;
//   3. moving bodies write their positions back to their Transforms;
//   4. contacts and trigger entries that began in this step are delivered to
//      the components of both objects (each call guarded: a throwing
//      component is logged). Objects may be created, removed, activated or
//      deactivated in these calls; an object that is removed or deactivated
//      (or whose collider was disabled) before its turn gets no further calls
//      from this step, and neither does its partner for that contact.
// After the frame's steps, moving bodies with interpolation get a draw offset
// that places them between their last two steps.
//
// Bodies and colliders join the world when their components become active and
// enabled and leave it when they stop being so (disabled, object deactivated
// or removed).
//
// Speeds are limited to 2 world units per step (100 units per second at the
// default step).

#include <cstdint>
#include <memory>

#include "platform/core/math.h"
#include "platform/core/module.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigid_body_2d.h"

namespace platform {

namespace detail {
struct Physics2DState;
}

class Physics2D : public Module {
  public:
    static constexpr int kCategoryCount = 16;

    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // World units per second squared. Default (0, -9.81).
    [[nodiscard]] Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // Whether colliders of two categories (0..15) meet, as solids or as
    // triggers. Every pair meets by default. Symmetric.
    void setCollides(int categoryA, int categoryB, bool collide);
    [[nodiscard]] bool collides(int categoryA, int categoryB) const;

    // Solver iterations per step (defaults 8 and 3).
    void setIterations(int velocityIterations, int positionIterations);

    // Objects with a body in the simulated world, static ones included (for
    // tests and tools).
    [[nodiscard]] int bodyCount() const;
    // Fixed steps run so far.
    [[nodiscard]] std::int64_t stepCount() const;

    void fixedStep(World& world, float step) override;
    void afterFixedSteps(World& world) override;
    void draw(World& world) override;

  private:
    friend class RigidBody2D;
    friend class Collider2D;

    // Called by the components as they join, change and leave.
    void attachBody(RigidBody2D& rb);
    // `objectAlive` is false when called from a component's destructor.
    void detachBody(RigidBody2D& rb, bool objectAlive = true);
    void bodySettingsChanged(RigidBody2D& rb);
    void attachCollider(Collider2D& c);
    void detachCollider(Collider2D& c, bool objectAlive = true);
    void colliderShapeChanged(Collider2D& c);
    void colliderKindChanged(Collider2D& c);
    void colliderMaterialChanged(Collider2D& c);
    void colliderFilterChanged(Collider2D& c);

    std::unique_ptr<detail::Physics2DState> state_;
};

}  // namespace platform
