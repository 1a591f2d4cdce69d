#pragma once
// Private to the 2D physics: the Box2D world and the records that tie its
// bodies and fixtures to scene objects and components.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace platform {
class Collider2D;
class GameObject;
class RigidBody2D;
class World;
}  // namespace platform

namespace platform::detail {

struct Body2D;
struct Physics2DState;

// One collider in the Box2D world.
struct Fixture2D {
    Collider2D* collider = nullptr;
    Body2D* body = nullptr;
    b2Fixture* fixture = nullptr;
    // Tells a contact collected during a step from one of a later fixture of
    // the same collider (a trigger switch rebuilds the fixture).
    std::uint64_t serial = 0;
    // Broad-phase proxy of a fixture on the shared static body, which moves
    // it alone when its object moves.
    int proxyId = -1;
};

// One scene object with a body in the Box2D world. An object that has only
// ever had colliders keeps their fixtures on the world's one shared static
// body, their shapes placed in world coordinates, so that standing colliders
// add nothing to Box2D's walks over its bodies. An object that got a
// RigidBody2D has a body of its own, dynamic or kinematic, and static again
// once the RigidBody2D goes. A record without a RigidBody2D watches its
// Transform and is put right only when that changed; the others are asked
// before each step.
struct Body2D final : Transform::Observer {
    void transformChanged() override;

    Physics2DState* state = nullptr;
    GameObject* object = nullptr;
    b2Body* body = nullptr;  // the shared static body while `shared`
    bool shared = false;
    bool watched = false;  // the record is its Transform's observer
    bool dirty = false;    // listed in Physics2DState::moved
    RigidBody2D* rigidBody = nullptr;
    std::vector<std::unique_ptr<Fixture2D>> fixtures;
    b2Joint* lineJoint = nullptr;  // keeps a freezeY body on its line
    float lineY = 0.0f;
    bool frozen = false;        // freezeY was applied
    std::uint64_t version = 0;  // Transform version when physics last placed or read it
    Vec2 scale{1.0f};           // world scale the fixtures were built with
    Vec2 previous{0.0f};        // position before the last step
    Vec2 current{0.0f};         // position after the last step
    float angle = 0.0f;         // angle last read from or written to the Transform
    bool hasDrawOffset = false;
    std::size_t index = 0;  // place in Physics2DState::bodies
    static constexpr std::size_t kNotMoving = ~std::size_t{0};
    std::size_t movingIndex = kNotMoving;  // place in Physics2DState::moving
};

// A contact or trigger entry that began during a step, delivered after it.
struct ContactEvent {
    struct Side {
        Collider2D* collider;
        std::weak_ptr<const ComponentLife> life;
        std::uint64_t serial;
    };
    Side a, b;
    bool trigger = false;
    std::vector<Vec2> points;     // world
    Vec2 normal{0.0f};            // from a towards b
    Vec2 relativeVelocity{0.0f};  // b's minus a's
};

struct Physics2DState : b2ContactListener {
    Physics2DState();
    ~Physics2DState() override;

    void BeginContact(b2Contact* contact) override;

    b2World world;
    b2Body* ground = nullptr;    // anchor of the line joints
    b2Body* standing = nullptr;  // carries the fixtures of every static record
    std::vector<std::unique_ptr<Body2D>> bodies;
    // The records with a RigidBody2D: only these are read back after a step
    // or drawn between steps, so standing colliders cost those passes nothing.
    std::vector<Body2D*> moving;
    // Static records whose Transform changed since the last step.
    std::vector<Body2D*> moved;
    std::vector<Body2D*> changed;  // the step's records to put right (kept for its capacity)
    // Forces given for the current step, taken back after it.
    std::vector<std::pair<b2Body*, b2Vec2>> pushes;
    std::unordered_map<const GameObject*, Body2D*> byObject;
    std::vector<ContactEvent> events;
    std::uint16_t masks[16];
    int velocityIterations = 8;
    int positionIterations = 3;
    std::int64_t steps = 0;
    std::uint64_t nextSerial = 0;
};

// The physics' links held by the components.
struct Access2D {
    static Fixture2D* fixtureOf(const Collider2D& c);
    static Body2D* bodyOf(const RigidBody2D& rb);
};

// Box2D's angle of a rotation about z.
[[nodiscard]] float angleOf(const Quat& rotation);
[[nodiscard]] Quat rotationOf(float angle);
// x and y of an object's world scale.
[[nodiscard]] Vec2 worldScaleOf(const GameObject& object);

}  // namespace platform::detail

namespace platform::detail {

// A body kept on its line weighs this much more inside Box2D, so that what
// strikes it bounces off as from a wall: the line joint alone does not take
// part in continuous collision. Forces on it are scaled alike.
constexpr float kLineMassScale = 1e5f;
[[nodiscard]] float massScaleOf(const RigidBody2D& rb);
// Category and mask bits of a collider under the current category table.
[[nodiscard]] b2Filter filterOf(const Physics2DState& s, const Collider2D& c);

// Building and changing Box2D bodies and fixtures from the components'
// settings (physics_2d_bodies.cpp).
Body2D& recordFor(Physics2DState& s, GameObject& object);
// Moves a record's fixtures from the shared static body onto a body of its
// own (for a RigidBody2D); the record stops watching its Transform.
void giveOwnBody(Physics2DState& s, Body2D& rec);
// Starts or stops the record's watch over its Transform.
void watch(Physics2DState& s, Body2D& rec, bool watched);
// Takes in a change of the record's Transform: places the body or, on the
// shared body, the record's shapes where the object now stands.
void followTransform(Physics2DState& s, Body2D& rec);
// Takes the body out of the Box2D world and forgets the record. The object is
// not touched when `objectAlive` is false (the component is being destroyed).
void destroyRecord(Physics2DState& s, Body2D& rec, bool objectAlive);
// Keeps Physics2DState::moving in step with the record's RigidBody2D.
void setMoving(Physics2DState& s, Body2D& rec, bool moving);
void createFixture(Physics2DState& s, Fixture2D& f);
void reshapeFixture(Physics2DState& s, Fixture2D& f);
void applyBodySettings(Physics2DState& s, Body2D& rec);
void applyMass(Body2D& rec);
void placeLine(Physics2DState& s, Body2D& rec);
// Wakes the record's body and every body touching its fixtures (after it
// moved or changed shape: sleeping bodies would not notice).
void wakeAround(Body2D& rec);

// Delivers the contacts collected during the last step (contact_delivery.cpp).
void deliverContacts(std::vector<ContactEvent>& events);

}  // namespace platform::detail
