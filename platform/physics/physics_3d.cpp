/*
 * Integrates point bodies held in parallel arrays and writes their positions to the Transforms.
 * attach copies a body's state into the arrays and detach hands its velocity and pending force
 * back. Transform versions tell the module's own writes from moves made by other code, which take
 * precedence. After the steps, afterFixedSteps sets draw offsets for interpolation, and draw
 * clears those of bodies moved since.
 */
#include "platform/physics/physics_3d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/prefetch.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/step_force_3d.h"

namespace platform {

namespace {

// Bodies usually share one parent; its matrix and inverse are worked out
// once per pass.
class ParentSpace {
  public:
    // A point in t's parent space, in world space.
    Vec3 toWorld(const Transform& t, Vec3 local) {
        const GameObject* parent = t.parent();
        if (!parent) return local;
        const Transform& pt = parent->transform();
        const std::uint64_t version = pt.version();
        // The cached matrix holds for one parent at one version, so a parent that moves during the
        // pass is picked up.
        if (parent != forwardParent_ || version != forwardVersion_) {
            forwardParent_ = parent;
            forwardVersion_ = version;
            forward_ = pt.localToWorld();
            forwardIdentity_ = forward_ == Mat4(1.0f);
        }
        return forwardIdentity_ ? local : Vec3(forward_ * Vec4(local, 1.0f));
    }

    // `point` or direction `w` (1 or 0) from world space into t's parent space.
    Vec3 toParent(const Transform& t, Vec3 v, float w) {
        // With w = 1 the parent's translation counts, with 0 it does not: under a parent at (10,
        // 0, 0), the point (12, 0, 0) becomes (2, 0, 0) but the direction stays (12, 0, 0).
        const GameObject* parent = t.parent();
        if (!parent) return v;
        const Transform& pt = parent->transform();
        const std::uint64_t version = pt.version();
        if (parent != parent_ || version != version_) {
            parent_ = parent;
            version_ = version;
            inverse_ = glm::inverse(pt.localToWorld());
            identity_ = inverse_ == Mat4(1.0f);
        }
        return identity_ ? v : Vec3(inverse_ * Vec4(v, w));
    }

  private:
    // Each direction has its own key and matrix, so a pass that needs one does not pay for the
    // other.
    const GameObject* parent_ = nullptr;
    std::uint64_t version_ = 0;
    Mat4 inverse_{1.0f};
    bool identity_ = true;  // a container at the origin, unturned and unscaled
    const GameObject* forwardParent_ = nullptr;
    std::uint64_t forwardVersion_ = 0;
    Mat4 forward_{1.0f};
    bool forwardIdentity_ = true;
};

}  // namespace

Physics3D::~Physics3D() {
    // Leaves no body pointing at a module that is gone.
    for (RigidBody3D* b : owners_) b->physics_ = nullptr;
}

// Appends one entry to every array, and the body's slot is their common index. A new array needs
// its line here and twice in detach.
void Physics3D::attach(RigidBody3D& body) {
    Transform& t = body.transform();
    const Vec3 p = t.position();
    body.slot_ = static_cast<std::uint32_t>(owners_.size());
    body.physics_ = this;
    owners_.push_back(&body);
    transforms_.push_back(&t);
    positions_.push_back(p);
    previous_.push_back(p);
    velocities_.push_back(body.velocity_);
    forces_.push_back(body.pendingForce_);
    inverseMasses_.push_back(1.0f / body.mass_);
    drags_.push_back(body.drag_);
    gravityScales_.push_back(body.useGravity_ ? 1.0f : 0.0f);
    stepForces_.push_back(body.stepForce_);
    versions_.push_back(t.version());
    // An offset left on the Transform from before is marked, so the next pass clears it even if
    // the body is at rest.
    offsetSet_.push_back(t.drawOffset() != Vec3(0.0f));
    // The force now waits in the array; keeping it here as well could apply it twice.
    body.pendingForce_ = Vec3(0.0f);
}

// Saves velocity and force first, as the last body's entry then overwrites this slot. With five
// bodies, removing slot 1 moves slot 4 there and updates that body's slot_.
void Physics3D::detach(RigidBody3D& body, bool objectAlive) {
    const std::uint32_t i = body.slot_;
    body.velocity_ = velocities_[i];
    body.pendingForce_ = forces_[i];
    if (objectAlive) transforms_[i]->setDrawOffset(Vec3(0.0f));
    body.physics_ = nullptr;

    const std::uint32_t last = static_cast<std::uint32_t>(owners_.size() - 1);
    if (i != last) {
        owners_[i] = owners_[last];
        transforms_[i] = transforms_[last];
        positions_[i] = positions_[last];
        previous_[i] = previous_[last];
        velocities_[i] = velocities_[last];
        forces_[i] = forces_[last];
        inverseMasses_[i] = inverseMasses_[last];
        drags_[i] = drags_[last];
        gravityScales_[i] = gravityScales_[last];
        stepForces_[i] = stepForces_[last];
        versions_[i] = versions_[last];
        offsetSet_[i] = offsetSet_[last];
        owners_[i]->slot_ = i;
    }
    owners_.pop_back();
    transforms_.pop_back();
    positions_.pop_back();
    previous_.pop_back();
    velocities_.pop_back();
    forces_.pop_back();
    inverseMasses_.pop_back();
    drags_.pop_back();
    gravityScales_.pop_back();
    stepForces_.pop_back();
    versions_.pop_back();
    offsetSet_.pop_back();
}

void Physics3D::setInterpolation(bool interpolate) {
    // Once interpolation is off, the passes after the steps return early and would leave old
    // offsets standing.
    if (interpolation_ && !interpolate) resetDrawOffsets();
    interpolation_ = interpolate;
}

void Physics3D::resetDrawOffsets() {
    for (Transform* t : transforms_) t->setDrawOffset(Vec3(0.0f));
    std::fill(offsetSet_.begin(), offsetSet_.end(), std::uint8_t{0});
}

void Physics3D::fixedStep(World&, float step) {
    const std::size_t n = owners_.size();
    ParentSpace space;
    // One pass per body keeps each Transform's memory visited once.
    for (std::size_t i = 0; i < n; ++i) {
        // Asks for memory a few bodies ahead, so it can arrive before the loop gets there.
        if (const std::size_t ahead = i + kPrefetchAhead; ahead < n) {
            prefetch(transforms_[ahead]);
            if (stepForces_[ahead]) prefetch(stepForces_[ahead]);
        }
        Transform& t = *transforms_[i];
        // A body that code moved since the last step starts from where it was put.
        const std::uint64_t version = t.version();
        if (version != versions_[i]) {
            versions_[i] = version;
            positions_[i] = space.toWorld(t, t.localPosition());
        }
        Vec3 force = forces_[i];
        // The field is sampled where the body stands before it moves in this step.
        if (StepForce3D* field = stepForces_[i]) force += field->forceAt(positions_[i]);
        // Velocity is updated before position, which then uses the new value. From rest with
        // gravity -9.81 and a step of 0.02, v.y becomes -0.1962 and the body falls 0.003924.
        Vec3 v = velocities_[i] + (gravity_ * gravityScales_[i] + force * inverseMasses_[i]) * step;
        // Dividing keeps the factor between 0 and 1 for any drag from 0 up, so drag cannot reverse
        // the motion: drag 5 at step 0.02 gives 1/1.1, about 0.91.
        v *= 1.0f / (1.0f + drags_[i] * step);
        velocities_[i] = v;
        forces_[i] = Vec3(0.0f);
        // Set before the early exit below, so a resting body ends with equal positions and no
        // offset. That exit also leaves its Transform unwritten.
        previous_[i] = positions_[i];
        if (v == Vec3(0.0f)) continue;
        positions_[i] += v * step;
        t.setLocalPosition(space.toParent(t, positions_[i], 1.0f));
        // One change: the version grows by one (transform.h).
        versions_[i] = version + 1;
    }
}

void Physics3D::afterFixedSteps(World& world) {
    if (!interpolation_) return;
    const float remaining = 1.0f - world.clock().stepFraction();
    ParentSpace space;
    const std::size_t n = owners_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Reaches back from the newest position: from 0 to 1 at step fraction 0.25, the offset is
        // -0.75 and the body is drawn at 0.25.
        const Vec3 offset = (previous_[i] - positions_[i]) * remaining;
        const bool set = offset != Vec3(0.0f);
        // An offset that has just become zero is still written once, to clear the old one.
        if (!set && !offsetSet_[i]) continue;
        if (i + kPrefetchAhead < n) prefetch(transforms_[i + kPrefetchAhead]);
        Transform& t = *transforms_[i];
        t.setDrawOffset(set ? space.toParent(t, offset, 0.0f) : offset);
        offsetSet_[i] = set;
    }
}

void Physics3D::draw(World&) {
    if (!interpolation_) return;
    // A body that code moved after the steps is drawn where it was put.
    const std::size_t n = owners_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!offsetSet_[i]) continue;
        if (i + kPrefetchAhead < n) prefetch(transforms_[i + kPrefetchAhead]);
        Transform& t = *transforms_[i];
        // Works because versions_ holds the version after the module's last write; setting a draw
        // offset must not count as a change.
        if (t.version() != versions_[i]) {
            t.setDrawOffset(Vec3(0.0f));
            offsetSet_[i] = 0;
        }
    }
}

}  // namespace platform
