/*
 * Runs each request as two sequences: a Delay sequence waits, stops whatever else runs on the
 * mover, then starts the matching Perform sequence, which drives the object frame by frame. Both
 * kinds of motion read their start position only when that second sequence runs, so a request made
 * early still departs from wherever the object has got to. Points along the way come from a Path
 * and are set through place(), which turns world positions into the parent's local space.
 */
#include "intro/mover.h"

#include "intro/paths.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body_3d.h"

namespace intro {

using platform::Vec3;

void Mover::MoveTo(Vec3 target, float time, float delay, bool sphericalLerp) {
    startSequence(DelayMoveTo(target, time, delay, sphericalLerp), "DelayMoveTo");
}

void Mover::SpreadAround(float range, float time, float delay, bool sphericalLerp) {
    startSequence(DelaySpreadAround(range, time, delay, sphericalLerp), "DelaySpreadAround");
}

platform::Sequence Mover::DelayMoveTo(Vec3 target, float time, float delay, bool sphericalLerp) {
    co_await platform::waitSeconds(delay);
    // The first request whose delay ends wins over everything else on the mover.
    stopAllSequences();
    // Started after the stop, so the stop cannot take the new motion with it.
    startSequence(PerformMoveTo(target, time, sphericalLerp), "PerformMoveTo");
}

platform::Sequence Mover::PerformMoveTo(Vec3 target, float time, bool sphericalLerp) {
    body().setVelocity(Vec3(0.0f));
    const Vec3 start = position();
    // A move without duration is a jump to the target.
    if (time > 0.0f) {
        const Path path(start, target, sphericalLerp);
        float t = 0.0f;
        while (t <= 1.0f) {
            place(path.at(smoothStep(t)));
            // Each frame adds its share of the duration: 0.02 s of a 2 s move adds 0.01 to t.
            t += world().clock().deltaTime() / time;
            co_await platform::nextFrame();
        }
    }
    // Held there until a later request takes over.
    while (true) {
        place(target);
        co_await platform::nextFrame();
    }
}

platform::Sequence Mover::DelaySpreadAround(float range, float time, float delay,
                                            bool sphericalLerp) {
    co_await platform::waitSeconds(delay);
    stopAllSequences();
    startSequence(PerformSpreadAround(range, time, sphericalLerp), "PerformSpreadAround");
}

platform::Sequence Mover::PerformSpreadAround(float range, float time, bool sphericalLerp) {
    body().setVelocity(Vec3(0.0f));
    const Vec3 start = position();
    platform::Random& random = world().random();
    // Drawn in separate statements because C++ leaves the evaluation order of function arguments
    // open; this fixes it as x, y, z.
    const float rx = random.range(0.0f, 1.0f);
    const float ry = random.range(0.0f, 1.0f);
    const float rz = random.range(0.0f, 1.0f);
    // With a range of 10 and a draw of 0.9, the offset on that axis is 10 * (0.9 - 0.5) = 4.
    const Vec3 target = start + range * (Vec3(rx, ry, rz) - halfVector);
    if (time <= 0.0f) {
        // No duration, no drift: the particle lands on the point at rest.
        place(target);
        MoverFinished.raise(Vec3(0.0f));
        co_return;
    }
    const Path path(start, target, sphericalLerp);
    float t = 0.0f;
    while (t <= 1.0f) {
        place(path.at(t));
        t += world().clock().deltaTime() / time;
        co_await platform::nextFrame();
    }
    MoverFinished.raise((target - start) / time);
}

platform::RigidBody3D& Mover::body() {
    if (!body_) body_ = gameObject().getComponent<platform::RigidBody3D>();
    if (!body_) throw platform::MissingReference("the mover's object has no 3D rigid body");
    return *body_;
}

Vec3 Mover::position() const {
    return transform().position();
}

void Mover::place(Vec3 worldPosition) {
    platform::Transform& t = transform();
    const platform::GameObject* parent = t.parent();
    if (!parent) {
        t.setLocalPosition(worldPosition);
        return;
    }
    // Particles hang from one container that rarely moves: its inverse is
    // worked out again only when it changed.
    const std::uint64_t version = parent->transform().version();
    // The pointer is compared as well, since two parents may carry the same version number. It
    // starts null, so the first parent gets its inverse computed.
    if (parent != placedParent_ || version != placedParentVersion_) {
        placedParent_ = parent;
        placedParentVersion_ = version;
        parentInverse_ = glm::inverse(parent->transform().localToWorld());
        parentIsIdentity_ = parentInverse_ == platform::Mat4(1.0f);
    }
    // The fourth component of 1 makes the matrix's translation count.
    t.setLocalPosition(parentIsIdentity_
                           ? worldPosition
                           : Vec3(parentInverse_ * platform::Vec4(worldPosition, 1.0f)));
}

}  // namespace intro
