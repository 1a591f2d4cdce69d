/*
 * Sets up the Box2D world and records the contacts that begin in it, along with helpers that
 * reduce a 3D pose to a 2D angle and scale. BeginContact runs inside Box2D's step, when the world
 * is locked, so it only queues events.
 */
#include "platform/physics/detail/physics_2d_state.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigid_body_2d.h"

namespace platform::detail {

Physics2DState::Physics2DState() : world(b2Vec2(0.0f, -9.81f)) {
    world.SetContactListener(this);
    // Box2D would zero the force of every body after each step, standing
    // ones included; the step takes back the few pushes it gave instead.
    world.SetAutoClearForces(false);
    b2BodyDef def;
    // The default definition is a static body at the origin, which lets shapes on standing use
    // world coordinates.
    ground = world.CreateBody(&def);
    standing = world.CreateBody(&def);
    for (auto& m : masks) m = 0xFFFF;
}

Physics2DState::~Physics2DState() {
    world.SetContactListener(nullptr);
}

void Physics2DState::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* a = reinterpret_cast<Fixture2D*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Fixture2D*>(fb->GetUserData().pointer);
    // Fixtures without a record behind them produce no event.
    if (!a || !b) return;

    ContactEvent e;
    e.a = {a->collider, a->collider->lifeToken(), a->serial};
    e.b = {b->collider, b->collider->lifeToken(), b->serial};
    e.trigger = fa->IsSensor() || fb->IsSensor();
    if (!e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        e.points.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) e.points.emplace_back(wm.points[i].x, wm.points[i].y);
        e.normal = Vec2(wm.normal.x, wm.normal.y);
        // Velocity of b as seen from a, without spin: a at (3, 0) and b at (-1, 0) give (-4, 0).
        const b2Vec2 rel = fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
        e.relativeVelocity = Vec2(rel.x, rel.y);
    }
    events.push_back(std::move(e));
}

// Heading of the turned x axis in radians, from -pi to pi; 270 degrees about z comes out as -pi/2.
float angleOf(const Quat& rotation) {
    const Vec3 x = rotation * Vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

Quat rotationOf(float angle) {
    return glm::angleAxis(angle, Vec3(0.0f, 0.0f, 1.0f));
}

// Column lengths lose the sign, so a mirrored scale of (-2, 3) gives (2, 3).
Vec2 worldScaleOf(const GameObject& object) {
    const Mat4 m = object.transform().localToWorld();
    return Vec2(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])));
}

}  // namespace platform::detail

namespace platform::detail {

Fixture2D* Access2D::fixtureOf(const Collider2D& c) {
    return c.fixture_;
}
Body2D* Access2D::bodyOf(const RigidBody2D& rb) {
    return rb.body_;
}

}  // namespace platform::detail
