#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/detail/physics_2d_state.h"
#include "platform/physics/rigid_body_2d.h"

namespace platform::detail {

namespace {

// Box2D cannot build shapes without area.
constexpr float kMinExtent = 1e-4f;

b2PolygonShape boxShape(const Collider2D& c, Vec2 scale) {
    const Collider2D::Shape shape = c.shape();
    const Vec2 half = glm::max(glm::abs(shape.size * scale) * 0.5f, Vec2(kMinExtent));
    const Vec2 centre = c.offset() * scale;
    b2PolygonShape poly;
    poly.SetAsBox(half.x, half.y, b2Vec2(centre.x, centre.y), 0.0f);
    return poly;
}

b2CircleShape circleShape(const Collider2D& c, Vec2 scale) {
    const Collider2D::Shape shape = c.shape();
    const Vec2 centre = c.offset() * scale;
    b2CircleShape circle;
    circle.m_p.Set(centre.x, centre.y);
    circle.m_radius = std::max(std::abs(shape.radius) * std::max(scale.x, scale.y), kMinExtent);
    return circle;
}

}  // namespace

b2Filter filterOf(const Physics2DState& s, const Collider2D& c) {
    b2Filter filter;
    filter.categoryBits = static_cast<std::uint16_t>(1u << c.category());
    filter.maskBits = s.masks[c.category()];
    return filter;
}

float massScaleOf(const RigidBody2D& rb) {
    return rb.freezeY() ? kLineMassScale : 1.0f;
}

Body2D& recordFor(Physics2DState& s, GameObject& object) {
    if (auto it = s.byObject.find(&object); it != s.byObject.end()) return *it->second;
    auto rec = std::make_unique<Body2D>();
    rec->object = &object;
    const Transform& t = object.transform();
    const Vec3 p = t.position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = angleOf(t.rotation());
    rec->body = s.world.CreateBody(&def);
    rec->version = t.version();
    rec->scale = worldScaleOf(object);
    rec->previous = rec->current = Vec2(p);
    rec->angle = def.angle;
    rec->index = s.bodies.size();
    Body2D& ref = *rec;
    s.byObject.emplace(&object, &ref);
    s.bodies.push_back(std::move(rec));
    return ref;
}

void setMoving(Physics2DState& s, Body2D& rec, bool moving) {
    const bool listed = rec.movingIndex != Body2D::kNotMoving;
    if (moving == listed) return;
    if (moving) {
        rec.movingIndex = s.moving.size();
        s.moving.push_back(&rec);
        return;
    }
    const std::size_t i = rec.movingIndex;
    if (i + 1 != s.moving.size()) {
        s.moving[i] = s.moving.back();
        s.moving[i]->movingIndex = i;
    }
    s.moving.pop_back();
    rec.movingIndex = Body2D::kNotMoving;
}

void destroyRecord(Physics2DState& s, Body2D& rec, bool objectAlive) {
    setMoving(s, rec, false);
    if (rec.lineJoint) s.world.DestroyJoint(rec.lineJoint);
    s.world.DestroyBody(rec.body);
    if (objectAlive && rec.hasDrawOffset) rec.object->transform().setDrawOffset(Vec3(0.0f));
    s.byObject.erase(rec.object);
    const std::size_t i = rec.index;
    if (i + 1 != s.bodies.size()) {
        std::swap(s.bodies[i], s.bodies.back());
        s.bodies[i]->index = i;
    }
    s.bodies.pop_back();  // frees rec
}

void createFixture(Physics2DState& s, Fixture2D& f) {
    const Collider2D& c = *f.collider;
    b2PolygonShape poly;
    b2CircleShape circle;
    b2FixtureDef def;
    if (c.shape().kind == Collider2D::Shape::Kind::Circle) {
        circle = circleShape(c, f.body->scale);
        def.shape = &circle;
    } else {
        poly = boxShape(c, f.body->scale);
        def.shape = &poly;
    }
    def.density = 1.0f;
    def.friction = c.material().friction;
    def.restitution = c.material().bounciness;
    // Bounces at any approach speed, so slow balls keep their energy too.
    def.restitutionThreshold = 0.0f;
    def.isSensor = c.isTrigger();
    def.filter = filterOf(s, c);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&f);
    f.fixture = f.body->body->CreateFixture(&def);
}

void reshapeFixture(Fixture2D& f) {
    const Collider2D& c = *f.collider;
    b2Shape* shape = f.fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        *static_cast<b2CircleShape*>(shape) = circleShape(c, f.body->scale);
    } else {
        *static_cast<b2PolygonShape*>(shape) = boxShape(c, f.body->scale);
    }
    // Re-placing the body at its own pose refreshes the broad-phase bounds.
    b2Body* body = f.body->body;
    body->SetTransform(body->GetPosition(), body->GetAngle());
    wakeAround(body);
}

void wakeAround(b2Body* body) {
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
}

void applyMass(Body2D& rec) {
    if (!rec.rigidBody || rec.body->GetType() != b2_dynamicBody) return;
    const float mass = std::max(rec.rigidBody->mass(), 1e-6f) * massScaleOf(*rec.rigidBody);
    rec.body->ResetMassData();
    b2MassData md;
    rec.body->GetMassData(&md);
    if (md.mass > 0.0f) {
        // Keep the shapes' distribution, scaled to the chosen mass.
        md.I *= mass / md.mass;
    } else {
        md.center.SetZero();
        md.I = mass * 0.1f;
    }
    md.mass = mass;
    rec.body->SetMassData(&md);
}

void placeLine(Physics2DState& s, Body2D& rec) {
    if (rec.lineJoint) {
        s.world.DestroyJoint(rec.lineJoint);
        rec.lineJoint = nullptr;
    }
    const RigidBody2D* rb = rec.rigidBody;
    if (!rb || !rb->freezeY()) return;
    rec.lineY = rec.body->GetPosition().y;
    if (rec.body->GetType() != b2_dynamicBody) return;
    b2PrismaticJointDef def;
    def.Initialize(s.ground, rec.body, rec.body->GetPosition(), b2Vec2(1.0f, 0.0f));
    rec.lineJoint = s.world.CreateJoint(&def);
}

void applyBodySettings(Physics2DState& s, Body2D& rec) {
    const RigidBody2D& rb = *rec.rigidBody;
    b2Body* b = rec.body;
    const b2BodyType type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    if (b->GetType() != type) {
        const b2Vec2 v = b->GetLinearVelocity();
        const float w = b->GetAngularVelocity();
        b->SetType(type);
        if (type != b2_staticBody) {
            b->SetLinearVelocity(v);
            b->SetAngularVelocity(w);
        }
    }
    b->SetGravityScale(rb.gravityScale());
    b->SetLinearDamping(rb.linearDrag());
    b->SetAngularDamping(rb.angularDrag());
    b->SetBullet(rb.isBullet());
    b->SetFixedRotation(rb.fixedRotation() || rb.freezeY());
    applyMass(rec);
    const bool frozen = rb.freezeY();
    const bool jointWanted = frozen && type == b2_dynamicBody;
    if (frozen != rec.frozen || jointWanted != (rec.lineJoint != nullptr)) placeLine(s, rec);
    rec.frozen = frozen;
}

}  // namespace platform::detail
