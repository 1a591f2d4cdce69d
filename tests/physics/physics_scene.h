#pragma once
// Building blocks for physics tests: a world stepping once per frame, walls,
// balls and a component that keeps what contacts it received.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigid_body_2d.h"

namespace physics_test {

using namespace platform;

constexpr float kStep = 0.02f;
constexpr PhysicsMaterial2D kBouncy{0.0f, 1.0f};

// Notes every contact and trigger entry; optional reactions run inside the call.
class ContactLog : public Component, public ContactListener2D {
  public:
    struct Hit {
        std::string other;
        std::vector<Vec2> points;
        Vec2 normal;
        Vec2 relativeVelocity;
        Vec2 ownVelocity;  // of this object's body, at the call
    };
    std::vector<Hit> contacts;
    std::vector<std::string> triggers;
    std::function<void(ContactLog&, const Collision2D&)> onContactDo;
    std::function<void(ContactLog&, Collider2D&)> onTriggerDo;

  protected:
    void onContact(const Collision2D& c) override {
        RigidBody2D* own = gameObject().getComponent<RigidBody2D>();
        contacts.push_back({c.other.name(), c.contactPoints, c.normal, c.relativeVelocity,
                            own ? own->velocity() : Vec2(0.0f)});
        if (onContactDo) onContactDo(*this, c);
    }
    void onTriggerEnter(Collider2D& other) override {
        triggers.push_back(other.gameObject().name());
        if (onTriggerDo) onTriggerDo(*this, other);
    }
};

// A world whose every frame is exactly one physics step.
struct PhysicsScene {
    World world;
    Physics2D& physics;

    PhysicsScene() : physics(world.addModule<Physics2D>()) {
        world.clock().setFixedFrameTime(kStep);
        physics.setGravity({0.0f, 0.0f});
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.runFrame(kStep);
    }

    // A static box of the default material: balls bounce off it by their own
    // bounciness.
    GameObject& wall(const std::string& name, Vec2 centre, Vec2 size,
                     GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.transform().setPosition(Vec3(centre, 0.0f));
        o.addComponent<BoxCollider2D>(size);
        return o;
    }

    // A closed box of four walls around the origin, inner size `inner`.
    void closedBox(Vec2 inner, float thickness = 1.0f) {
        const Vec2 h = inner * 0.5f;
        const float t = thickness;
        wall("left", {-h.x - t / 2, 0}, {t, inner.y + 2 * t});
        wall("right", {h.x + t / 2, 0}, {t, inner.y + 2 * t});
        wall("bottom", {0, -h.y - t / 2}, {inner.x + 2 * t, t});
        wall("top", {0, h.y + t / 2}, {inner.x + 2 * t, t});
    }

    // A dynamic ball without gravity that keeps its energy.
    GameObject& ball(const std::string& name, Vec2 position, Vec2 velocity, float radius = 0.15f) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(Vec3(position, 0.0f));
        auto& rb = o.addComponent<RigidBody2D>();
        rb.setGravityScale(0.0f);
        rb.setFixedRotation(true);
        rb.setBullet(true);
        rb.setVelocity(velocity);
        auto& c = o.addComponent<CircleCollider2D>(radius);
        c.setMaterial(kBouncy);
        return o;
    }
};

inline RigidBody2D& bodyOf(GameObject& o) {
    return *o.getComponent<RigidBody2D>();
}
inline Vec2 positionOf(GameObject& o) {
    return Vec2(o.transform().position());
}

}  // namespace physics_test
