#pragma once
// A point body of the 3D physics: position (its object's world position),
// velocity, mass, drag and optional gravity. Nothing collides; the Physics3D
// module integrates every body each fixed step:
//   v += (gravity (if used) + accumulated force / mass) * step
//   v *= 1 / (1 + drag * step)
//   position += v * step
// Code that moves the object's Transform places the body there for the next
// step.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Physics3D;

class RigidBody3D : public Component {
  public:
    RigidBody3D();
    ~RigidBody3D() override;

    // World units per second.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);

    // Default 1.
    float mass() const { return mass_; }
    void setMass(float mass);
    // Default 0.
    float drag() const { return drag_; }
    void setDrag(float drag);
    // Default true.
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);

    // A continuous force: forces added until the next physics step add up and
    // that step changes the velocity by their sum * step / mass. The step
    // after it starts from zero again.
    void addForce(Vec3 force);
    // Sum of the forces waiting for the next step.
    Vec3 pendingForce() const;

    // The object's world position, cheaper than its Transform's for a body
    // the physics moved last (no walk up the parents).
    Vec3 position() const;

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

    Physics3D* physics_ = nullptr;  // set while the body is simulated
    std::uint32_t slot_ = 0;        // its place in the module's arrays
};

}  // namespace platform
