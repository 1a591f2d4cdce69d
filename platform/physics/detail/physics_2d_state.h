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

namespace platform {
class Collider2D;
class GameObject;
class RigidBody2D;
class World;
}  // namespace platform

namespace platform::detail {

struct Body2D;

// One collider in the Box2D world.
struct Fixture2D {
    Collider2D* collider = nullptr;
    Body2D* body = nullptr;
    b2Fixture* fixture = nullptr;
    // Tells a contact collected during a step from one of a later fixture of
    // the same collider (a trigger switch rebuilds the fixture).
    std::uint64_t serial = 0;
};

// One scene object with a body in the Box2D world: static while it has no
// RigidBody2D, dynamic or kinematic otherwise.
struct Body2D {
    GameObject* object = nullptr;
    b2Body* body = nullptr;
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
    b2Body* ground = nullptr;  // anchor of the line joints
    std::vector<std::unique_ptr<Body2D>> bodies;
    // The records with a RigidBody2D: only these are read back after a step
    // or drawn between steps, so standing colliders cost those passes nothing.
    std::vector<Body2D*> moving;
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
float angleOf(const Quat& rotation);
Quat rotationOf(float angle);
// x and y of an object's world scale.
Vec2 worldScaleOf(const GameObject& object);

}  // namespace platform::detail

namespace platform::detail {

// A body kept on its line weighs this much more inside Box2D, so that what
// strikes it bounces off as from a wall: the line joint alone does not take
// part in continuous collision. Forces on it are scaled alike.
constexpr float kLineMassScale = 1e5f;
float massScaleOf(const RigidBody2D& rb);
// Category and mask bits of a collider under the current category table.
b2Filter filterOf(const Physics2DState& s, const Collider2D& c);

// Building and changing Box2D bodies and fixtures from the components'
// settings (physics_2d_bodies.cpp).
Body2D& recordFor(Physics2DState& s, GameObject& object);
// Takes the body out of the Box2D world and forgets the record. The object is
// not touched when `objectAlive` is false (the component is being destroyed).
void destroyRecord(Physics2DState& s, Body2D& rec, bool objectAlive);
// Keeps Physics2DState::moving in step with the record's RigidBody2D.
void setMoving(Physics2DState& s, Body2D& rec, bool moving);
void createFixture(Physics2DState& s, Fixture2D& f);
void reshapeFixture(Fixture2D& f);
void applyBodySettings(Physics2DState& s, Body2D& rec);
void applyMass(Body2D& rec);
void placeLine(Physics2DState& s, Body2D& rec);
// Wakes the body and every body touching it (after it moved or changed shape:
// sleeping bodies would not notice).
void wakeAround(b2Body* body);

// Delivers the contacts collected during the last step (contact_delivery.cpp).
void deliverContacts(std::vector<ContactEvent>& events);

}  // namespace platform::detail
