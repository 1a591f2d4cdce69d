/*
 * Mirrors the pose, scale, colliders and mass of objects into Box2D through one record per object.
 * A new record begins on a shared static body, with its shapes baked in at the object's world
 * pose; giveOwnBody moves it to a body of its own, where the shapes stay in the object's frame. A
 * change to a watched Transform queues the record in moved, and followTransform carries the new
 * pose and scale over. Records store their own index in the bodies and moving lists, so a list and
 * the stored index must change together.
 */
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

// Where a record's shapes are placed within their Box2D body: in the object's
// own frame on a body of its own; at the object's pose on the shared body.
b2Transform placementOf(const Body2D& rec) {
    b2Transform xf;
    xf.SetIdentity();
    if (rec.shared) xf.Set(b2Vec2(rec.current.x, rec.current.y), rec.angle);
    return xf;
}

// Size and offset are both scaled, and half extents are what SetAsBox takes: size (2, 1) at scale
// (3, 1) gives (3, 0.5). On the shared body the centre and angle also go through the object's
// pose, because that body itself does not move with the object.
b2PolygonShape boxShape(const Body2D& rec, const Collider2D& c) {
    const Collider2D::Shape shape = c.shape();
    const Vec2 half = glm::max(glm::abs(shape.size * rec.scale) * 0.5f, Vec2(kMinExtent));
    const Vec2 centre = c.offset() * rec.scale;
    b2PolygonShape poly;
    if (rec.shared) {
        poly.SetAsBox(half.x, half.y, b2Mul(placementOf(rec), b2Vec2(centre.x, centre.y)),
                      rec.angle);
    } else {
        poly.SetAsBox(half.x, half.y, b2Vec2(centre.x, centre.y), 0.0f);
    }
    return poly;
}

// A circle cannot become an ellipse, so the larger scale axis sets the radius: 0.5 at scale (2, 3)
// gives 1.5. The offset still scales per axis.
b2CircleShape circleShape(const Body2D& rec, const Collider2D& c) {
    const Collider2D::Shape shape = c.shape();
    const Vec2 centre = c.offset() * rec.scale;
    b2CircleShape circle;
    if (rec.shared) {
        circle.m_p = b2Mul(placementOf(rec), b2Vec2(centre.x, centre.y));
    } else {
        circle.m_p.Set(centre.x, centre.y);
    }
    circle.m_radius =
        std::max(std::abs(shape.radius) * std::max(rec.scale.x, rec.scale.y), kMinExtent);
    return circle;
}

// Box2D hands out its broad-phase read-only. Moving the one proxy of a fixture
// on the shared body directly spares re-placing every standing fixture, which
// re-placing the body would do.
b2BroadPhase& broadPhaseOf(Physics2DState& s) {
    return const_cast<b2BroadPhase&>(s.world.GetContactManager().m_broadPhase);
}

// Query callback that looks for the broad-phase entry of one fixture. Returning true goes on to
// the next overlapping entry, false ends the query.
struct ProxyFinder {
    const b2BroadPhase* broadPhase;
    const b2Fixture* fixture;
    int found = -1;
    // NOLINTNEXTLINE(readability-identifier-naming): the name Box2D's query calls
    bool QueryCallback(int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        if (proxy->fixture != fixture) return true;
        found = proxyId;
        return false;
    }
};

// Searches with the fixture's own bounds, so just the entries near it are visited. Boxes and
// circles have a single child shape, hence bounds 0 and one proxy. The result is -1 if no entry
// matches.
int proxyOf(Physics2DState& s, const b2Fixture& fixture) {
    ProxyFinder finder{&broadPhaseOf(s), &fixture};
    broadPhaseOf(s).Query(&finder, fixture.GetAABB(0));
    return finder.found;
}

// Brings the broad-phase up to a shared fixture's new shape.
void moveProxy(Physics2DState& s, Fixture2D& f) {
    b2BroadPhase& broadPhase = broadPhaseOf(s);
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(f.proxyId));
    // The shared body stands at the origin unturned, so shapes on it are already in world space
    // and need no further transform.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB aabb;
    f.fixture->GetShape()->ComputeAABB(&aabb, identity, 0);
    // The fixture reports its bounds from this copy, so it has to change along with the tree entry
    // moved below.
    proxy->aabb = aabb;
    // A teleport, as Box2D re-places a static body: no motion to predict.
    broadPhase.MoveProxy(f.proxyId, aabb, b2Vec2_zero);
    // Re-placing a body without fixtures only tells the world to look for
    // new contacts before the next step, as re-placing a body does.
    s.ground->SetTransform(s.ground->GetPosition(), s.ground->GetAngle());
}

// The list holds plain pointers, so a record must be taken off before it is freed. The dirty flag
// spares the search for records that are not listed.
void unlistMoved(Physics2DState& s, Body2D& rec) {
    if (!rec.dirty) return;
    rec.dirty = false;
    std::erase(s.moved, &rec);
}

}  // namespace

// Each category is one bit: category 3 gives bits 0x0008. The category must be 0 to 15 to fit the
// 16 bits and the masks table.
b2Filter filterOf(const Physics2DState& s, const Collider2D& c) {
    b2Filter filter;
    filter.categoryBits = static_cast<std::uint16_t>(1u << c.category());
    filter.maskBits = s.masks[c.category()];
    return filter;
}

// A body held to a line carries a scaled mass in Box2D. Impulses given to it must be scaled by the
// same factor, or its change of speed would depend on the freeze.
float massScaleOf(const RigidBody2D& rb) {
    return rb.freezeY() ? kLineMassScale : 1.0f;
}

// Finds the object's record or makes one without fixtures on the shared body. Previous and current
// pose start equal, so there is no motion to interpolate yet.
Body2D& recordFor(Physics2DState& s, GameObject& object) {
    if (auto it = s.byObject.find(&object); it != s.byObject.end()) return *it->second;
    auto rec = std::make_unique<Body2D>();
    rec->state = &s;
    rec->object = &object;
    const Transform& t = object.transform();
    const Vec3 p = t.position();
    // Taken before watch is called, which compares it with the Transform's version and would
    // otherwise queue the new record as moved.
    rec->version = t.version();
    rec->scale = worldScaleOf(object);
    rec->previous = rec->current = Vec2(p);
    rec->angle = angleOf(t.rotation());
    rec->shared = true;
    rec->body = s.standing;
    watch(s, *rec, true);
    rec->index = s.bodies.size();
    // The record lives on the heap, so this reference and the pointer in byObject stay valid when
    // the bodies vector grows.
    Body2D& ref = *rec;
    s.byObject.emplace(&object, &ref);
    s.bodies.push_back(std::move(rec));
    return ref;
}

// Just queues the record; the flag keeps it in the list once, however often the Transform changes
// before it is taken in.
void Body2D::transformChanged() {
    if (dirty) return;
    dirty = true;
    state->moved.push_back(this);
}

// Starts or stops observing the Transform. Stopping also drops a queued move, while starting again
// compares versions so that a move made in between is not lost.
void watch(Physics2DState& s, Body2D& rec, bool watched) {
    if (rec.watched == watched) return;
    rec.watched = watched;
    rec.object->transform().setObserver(watched ? &rec : nullptr);
    if (!watched) {
        unlistMoved(s, rec);
    } else if (rec.object->transform().version() != rec.version) {
        // Moved while nobody watched: taken in before the next step.
        rec.transformChanged();
    }
}

// Rebuilds the record's fixtures on a new body and ends the watch on its Transform. The body
// begins static; applyBodySettings gives it its real type. Calling this for a record that already
// has its own body changes no fixtures.
void giveOwnBody(Physics2DState& s, Body2D& rec) {
    watch(s, rec, false);
    if (!rec.shared) return;
    for (auto& f : rec.fixtures) s.standing->DestroyFixture(f->fixture);
    // Where the physics last placed it: a move since then is taken in before
    // the next step, as for any body.
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(rec.current.x, rec.current.y);
    def.angle = rec.angle;
    rec.body = s.world.CreateBody(&def);
    // Body and flag must both be set before the fixtures are made again, since createFixture reads
    // them to choose the target body and the frame of the shapes.
    rec.shared = false;
    for (auto& f : rec.fixtures) createFixture(s, *f);
}

// Takes the Transform's pose and scale as the new truth. On the shared body any change means new
// shapes, as the pose is baked into them; on a body of its own a move places the body and only a
// change of scale rebuilds shapes.
void followTransform(Physics2DState& s, Body2D& rec) {
    const Transform& t = rec.object->transform();
    rec.version = t.version();
    const Vec3 p = t.position();
    const float angle = angleOf(t.rotation());
    const Vec2 scale = worldScaleOf(*rec.object);
    if (rec.shared) {
        const bool moved = rec.current.x != p.x || rec.current.y != p.y || rec.angle != angle;
        // Stored before the reshaping below, which reads the pose and scale from the record.
        // Setting previous as well keeps a jump from being drawn as motion.
        rec.previous = rec.current = Vec2(p);
        rec.angle = angle;
        if (!moved && scale == rec.scale) return;
        rec.scale = scale;
        for (auto& f : rec.fixtures) reshapeFixture(s, *f);
        return;
    }
    const b2Vec2 bp = rec.body->GetPosition();
    if (bp.x != p.x || bp.y != p.y || rec.angle != angle) {
        // Sleeping neighbours may have been resting on this body and would hang in place if it
        // left without waking them.
        wakeAround(rec);
        rec.body->SetTransform(b2Vec2(p.x, p.y), angle);
    }
    rec.previous = rec.current = Vec2(p);
    rec.angle = angle;
    if (scale != rec.scale) {
        rec.scale = scale;
        for (auto& f : rec.fixtures) reshapeFixture(s, *f);
        // New shapes change the inertia, so the chosen mass is spread over them again.
        applyMass(rec);
    }
    // The old joint would pull the body back to its former height, so a frozen body that was moved
    // in y gets a new line.
    if (rec.rigidBody && rec.rigidBody->freezeY() && rec.lineY != p.y) placeLine(s, rec);
}

// Removal fills the gap with the last entry and corrects that entry's index: taking out 1 of 4
// entries at index 1 moves entry 3 there. The order of the list is therefore not stable.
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

// Undoes everything that points at the record, then frees it. With objectAlive false the Transform
// is not touched, and the object pointer serves just as a map key.
void destroyRecord(Physics2DState& s, Body2D& rec, bool objectAlive) {
    setMoving(s, rec, false);
    if (objectAlive) watch(s, rec, false);
    // Needed when the object is gone, as watch was skipped then and the record may still be
    // queued.
    unlistMoved(s, rec);
    // Destroying a body also destroys its joints, so the joint has to go first while its pointer
    // is still valid.
    if (rec.lineJoint) s.world.DestroyJoint(rec.lineJoint);
    if (rec.shared) {
        for (auto& f : rec.fixtures) s.standing->DestroyFixture(f->fixture);
    } else {
        s.world.DestroyBody(rec.body);
    }
    if (objectAlive && rec.hasDrawOffset) rec.object->transform().setDrawOffset(Vec3(0.0f));
    s.byObject.erase(rec.object);
    const std::size_t i = rec.index;
    if (i + 1 != s.bodies.size()) {
        // Swapping the owning pointers keeps rec alive until pop_back; the caller must not use the
        // reference afterwards.
        std::swap(s.bodies[i], s.bodies.back());
        s.bodies[i]->index = i;
    }
    s.bodies.pop_back();  // frees rec
}

void createFixture(Physics2DState& s, Fixture2D& f) {
    const Collider2D& c = *f.collider;
    // Both shapes are declared out here because def points at one of them until CreateFixture has
    // copied it.
    b2PolygonShape poly;
    b2CircleShape circle;
    b2FixtureDef def;
    if (c.shape().kind == Collider2D::Shape::Kind::Circle) {
        circle = circleShape(*f.body, c);
        def.shape = &circle;
    } else {
        poly = boxShape(*f.body, c);
        def.shape = &poly;
    }
    // Gives every shape a mass in proportion to its area, which applyMass then scales to the
    // body's chosen mass.
    def.density = 1.0f;
    def.friction = c.material().friction;
    def.restitution = c.material().bounciness;
    // Bounces at any approach speed, so slow balls keep their energy too.
    def.restitutionThreshold = 0.0f;
    def.isSensor = c.isTrigger();
    def.filter = filterOf(s, c);
    // Leads back from Box2D's fixture to ours in contact callbacks, so the Fixture2D must keep its
    // address as long as the fixture exists.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&f);
    f.fixture = f.body->body->CreateFixture(&def);
    f.proxyId = f.body->shared ? proxyOf(s, *f.fixture) : -1;
}

// Overwrites the shape inside the existing fixture, so its contacts and user data survive. The
// collider must still have the kind it was created with: a circle fixture is refilled as a circle
// whatever the collider now says.
void reshapeFixture(Physics2DState& s, Fixture2D& f) {
    Body2D& rec = *f.body;
    const Collider2D& c = *f.collider;
    b2Shape* shape = f.fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        *static_cast<b2CircleShape*>(shape) = circleShape(rec, c);
    } else {
        *static_cast<b2PolygonShape*>(shape) = boxShape(rec, c);
    }
    if (rec.shared) {
        moveProxy(s, f);
    } else {
        // Re-placing the body at its own pose refreshes the broad-phase bounds.
        rec.body->SetTransform(rec.body->GetPosition(), rec.body->GetAngle());
    }
    wakeAround(rec);
}

// Wakes the record's own body, if it has one, and the non-static bodies paired with it. Box2D's
// contact list also holds pairs whose bounds merely overlap, so near neighbours wake too.
void wakeAround(Body2D& rec) {
    b2Body* body = rec.body;
    if (!rec.shared) {
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
            if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
        return;
    }
    // The shared body touches on behalf of every standing collider.
    auto ownedHere = [&](b2Fixture* fixture) {
        const auto* f = reinterpret_cast<const Fixture2D*>(fixture->GetUserData().pointer);
        return fixture->GetBody() == body && f && f->body == &rec;
    };
    // This list covers all standing colliders, so contacts of other records are filtered out by
    // their user data.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* contact = e->contact;
        if (!ownedHere(contact->GetFixtureA()) && !ownedHere(contact->GetFixtureB())) continue;
        if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
    }
}

// Lets Box2D work out mass and inertia from the shapes, then scales both. With shape mass 2,
// inertia 0.5 and a chosen mass of 4, the factor is 2 and the inertia becomes 1.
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
        // There is no distribution to scale here, so the inertia is simply a tenth of the mass,
        // about the body's origin.
        md.center.SetZero();
        md.I = mass * 0.1f;
    }
    md.mass = mass;
    rec.body->SetMassData(&md);
}

// Holds a frozen dynamic body at its present height with a joint that slides along x. The body
// must already stand where the line should run, since the joint takes its anchor from the current
// pose.
void placeLine(Physics2DState& s, Body2D& rec) {
    if (rec.lineJoint) {
        s.world.DestroyJoint(rec.lineJoint);
        rec.lineJoint = nullptr;
    }
    const RigidBody2D* rb = rec.rigidBody;
    if (!rb || !rb->freezeY()) return;
    // Also noted for a kinematic body, which gets no joint, so that followTransform can compare
    // heights.
    rec.lineY = rec.body->GetPosition().y;
    if (rec.body->GetType() != b2_dynamicBody) return;
    b2PrismaticJointDef def;
    def.Initialize(s.ground, rec.body, rec.body->GetPosition(), b2Vec2(1.0f, 0.0f));
    rec.lineJoint = s.world.CreateJoint(&def);
}

// Brings the Box2D body in line with the component. The record needs a rigid body and a body of
// its own, or the settings would land on the shared one.
void applyBodySettings(Physics2DState& s, Body2D& rec) {
    const RigidBody2D& rb = *rec.rigidBody;
    b2Body* b = rec.body;
    const b2BodyType type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    if (b->GetType() != type) {
        // Changing the type recomputes the centre of mass, which can alter the linear velocity, so
        // the motion is saved and put back.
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
    // Comes after the type and fixed rotation, because changing either makes Box2D recompute the
    // mass from the shapes.
    applyMass(rec);
    const bool frozen = rb.freezeY();
    const bool jointWanted = frozen && type == b2_dynamicBody;
    // The second test catches a change of type while frozen: a kinematic body turned dynamic has
    // no joint yet and needs one.
    if (frozen != rec.frozen || jointWanted != (rec.lineJoint != nullptr)) placeLine(s, rec);
    rec.frozen = frozen;
}

}  // namespace platform::detail
