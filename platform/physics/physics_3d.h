#pragma once
// The 3D point-body integrator, an engine module. Cheap for thousands of
// bodies: their state lives in dense arrays inside the module.
//
//   world.addModule<platform::Physics3D>();
//
// Runs at the world clock's fixed steps, like Physics2D. After the frame's
// steps, bodies get a draw offset that places them between their last two
// steps (switch off with setInterpolation(false)).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/module.h"
#include "platform/physics/rigid_body_3d.h"

namespace platform {

class Transform;

class Physics3D : public Module {
  public:
    Physics3D() = default;
    ~Physics3D() override;
    Physics3D(const Physics3D&) = delete;
    Physics3D& operator=(const Physics3D&) = delete;

    // Default (0, -9.81, 0).
    [[nodiscard]] Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity) { gravity_ = gravity; }

    [[nodiscard]] bool interpolation() const { return interpolation_; }
    void setInterpolation(bool interpolate);

    [[nodiscard]] std::size_t bodyCount() const { return owners_.size(); }

    void fixedStep(World& world, float step) override;
    void afterFixedSteps(World& world) override;
    void draw(World& world) override;

  private:
    friend class RigidBody3D;

    void attach(RigidBody3D& body);
    // `objectAlive` is false when called from a component's destructor.
    void detach(RigidBody3D& body, bool objectAlive = true);
    void resetDrawOffsets();

    // One entry per body, in the same order.
    std::vector<RigidBody3D*> owners_;
    std::vector<Transform*> transforms_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> previous_;  // position before the last step
    std::vector<Vec3> velocities_;
    std::vector<Vec3> forces_;
    std::vector<float> inverseMasses_;
    std::vector<float> drags_;
    std::vector<float> gravityScales_;  // 1 with gravity, 0 without
    std::vector<StepForce3D*> stepForces_;
    std::vector<std::uint64_t> versions_;  // Transform version after the last write
    // Whether the draw offset last given to the Transform was not zero: a body
    // at rest costs the passes after the steps no visit of its object.
    std::vector<std::uint8_t> offsetSet_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool interpolation_ = true;
};

}  // namespace platform
