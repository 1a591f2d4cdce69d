#pragma once
// Pulls its object toward (or pushes it from) a list of points, while
// enabled. Each point acts with a force of |forceMagnitude| / distance along
// the line through the object and the point: toward it for a negative
// magnitude, away from it for a positive one. A point on which the object
// sits exactly is left out for that step.
//
// The pull is worked out at every physics step from the body's position of
// that step (platform/physics/step_force_3d.h), so a particle's path is the
// same at every frame rate.
//
// One force list may be shared by any number of Gravity components: they only
// read it, and SetForce replaces a component's own reference to it.
//
//   auto list = std::make_shared<const std::vector<Gravity::ForceVector>>(
//       std::vector<Gravity::ForceVector>{{-65.0f, {0, 0, -17}}});
//   for (auto& p : particles) p.gravity().SetForce(list);   // one allocation for all
//
// The object must carry a RigidBody3D.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/step_force_3d.h"

namespace platform {
class RigidBody3D;
}

namespace intro {

class Gravity : public platform::Component, public platform::StepForce3D {
  public:
    struct ForceVector;
    // A force list, shared and never written once made.
    using ForceVectors = std::shared_ptr<const std::vector<ForceVector>>;

    Gravity() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    struct ForceVector {
        ForceVector(float forceMagnitude, platform::Vec3 target)
            : forceMagnitude(forceMagnitude), target(target) {}

        // Negative pulls toward the target, positive pushes away.
        float forceMagnitude;
        platform::Vec3 target;
    };

    // Replaces the force list by a new one with this single entry.
    void SetForce(float forceMagnitude, platform::Vec3 target);
    // Replaces the force list by the given one itself (shared, not copied); null
    // counts as empty.
    void SetForce(ForceVectors forceVectors);

    // The total force of the latest step.
    platform::Vec3 compoundForce() const { return compoundForce_; }
    // --- end of design names ---

    [[nodiscard]] const ForceVectors& forceVectorList() const { return forceVectors; }
    // Grows whenever any Gravity takes another list: while it stands still,
    // every Gravity holds the list it held before.
    [[nodiscard]] static std::uint64_t listChanges();

    // The force on the object at `position` from the current list.
    platform::Vec3 forceAt(platform::Vec3 position) override;

  protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    platform::RigidBody3D* body = nullptr;
    ForceVectors forceVectors;
    // --- end of design names ---

    platform::Vec3 compoundForce_{0.0f};
};

}  // namespace intro
