#pragma once
// A force field that a 3D body feels at every physics step, worked out anew
// from where the body stands at that step.
//
//   class Pull : public platform::Component, public platform::StepForce3D {
//       platform::Vec3 forceAt(platform::Vec3 position) override { ... }
//   };
//   body.setStepForce(&pull);   // until setStepForce(nullptr)
//
// A force added with RigidBody3D::addForce from a frame's update acts at the
// next step only, so a pull added once per frame is felt more often at high
// frame rates than at low ones. A step force is felt exactly once per step,
// whatever the frame rate, and sees the body's position of that step.
//
// It is called from inside the physics step: it must not throw, and must not
// add, remove, enable or disable bodies.

#include "platform/core/math.h"

namespace platform {

class StepForce3D {
  public:
    // The force on a body at `position` (world space) for the coming step.
    virtual Vec3 forceAt(Vec3 position) = 0;

  protected:
    StepForce3D() = default;
    ~StepForce3D() = default;
    StepForce3D(const StepForce3D&) = default;
    StepForce3D& operator=(const StepForce3D&) = default;
};

}  // namespace platform
