#pragma once
// A point body of the 3D physics: position (its object's world position),
// velocity, mass, drag and optional gravity. Nothing collides; the Physics3D
// module integrates every body each fixed step:
//   v += (gravity (if used) + (accumulated force + step force) / mass) * step
//   v *= 1 / (1 + drag * step)
//   position += v * step
// Code that moves the object's Transform places the body there for the next
// step.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Physics3D;
class StepForce3D;

class RigidBody3D : public Component {
  public:
    RigidBody3D();
    ~RigidBody3D() override;

    // World units per second.
    [[nodiscard]] Vec3 velocity() const;
    void setVelocity(Vec3 velocity);

    // Default 1.
    [[nodiscard]] float mass() const { return mass_; }
    void setMass(float mass);
    // Default 0.
    [[nodiscard]] float drag() const { return drag_; }
    void setDrag(float drag);
    // Default true.
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);

    // A continuous force: forces added until the next physics step add up and
    // that step changes the velocity by their sum * step / mass. The step
    // after it starts from zero again.
    void addForce(Vec3 force);
    // Sum of the forces waiting for the next step.
    [[nodiscard]] Vec3 pendingForce() const;

    // A force field asked for its force at every step (step_force_3d.h), or
    // none (null). It is usually a component of the same object, which sets
    // it while enabled and unsets it before it goes.
    void setStepForce(StepForce3D* source);
    [[nodiscard]] StepForce3D* stepForce() const { return stepForce_; }

    // The object's world position, cheaper than its Transform's for a body
    // the physics moved last (no walk up the parents).
    [[nodiscard]] Vec3 position() const;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics3D;

    Vec3 velocity_{0.0f};
    Vec3 pendingForce_{0.0f};
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    bool useGravity_ = true;
    StepForce3D* stepForce_ = nullptr;

    Physics3D* physics_ = nullptr;  // set while the body is simulated
    std::uint32_t slot_ = 0;        // its place in the module's arrays
};

}  // namespace platform
