/*
 * Ties scene objects to Box2D bodies through one record per object, shared by its RigidBody2D and
 * its colliders. Components attach and detach themselves, and both sides hold pointers to each
 * other that must be set and cleared together. fixedStep takes in Transforms changed by code,
 * applies forces, steps Box2D, writes the results back and delivers the contacts last.
 * afterFixedSteps then sets draw offsets that smooth the motion between steps, and draw drops
 * those that code has made stale by moving the object.
 */
#include "platform/physics/physics_2d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/detail/physics_2d_state.h"

namespace platform {

using detail::Body2D;
using detail::Fixture2D;

namespace {

int clampCategory(int c) {
    // The result indexes the masks and serves as a bit number, so it must stay in range: 20
    // becomes 15 and -1 becomes 0.
    return std::clamp(c, 0, Physics2D::kCategoryCount - 1);
}

// Turns a world-space offset into the parent space that draw offsets live in.
Vec3 toParentSpace(const Transform& t, Vec3 worldOffset) {
    const GameObject* parent = t.parent();
    if (!parent) return worldOffset;
    // The zero as fourth component leaves out the parent's translation, since this is an offset
    // and not a point. Under a parent scaled by 2, an offset of 1 becomes 0.5.
    return Vec3(glm::inverse(parent->transform().localToWorld()) * Vec4(worldOffset, 0.0f));
}

}  // namespace

Physics2D::Physics2D() : state_(std::make_unique<detail::Physics2DState>()) {}

Physics2D::~Physics2D() {
    // Components still in the world outlive it here; they must not reach back.
    for (auto& rec : state_->bodies) {
        // The record is the observer and dies with state_, so the Transform must let go of it
        // first.
        if (rec->watched) rec->object->transform().setObserver(nullptr);
        if (rec->rigidBody) {
            rec->rigidBody->physics_ = nullptr;
            rec->rigidBody->body_ = nullptr;
        }
        for (auto& f : rec->fixtures) {
            f->collider->physics_ = nullptr;
            f->collider->fixture_ = nullptr;
        }
    }
}

Vec2 Physics2D::gravity() const {
    const b2Vec2 g = state_->world.GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(Vec2 gravity) {
    state_->world.SetGravity(b2Vec2(gravity.x, gravity.y));
}

void Physics2D::setCollides(int categoryA, int categoryB, bool collide) {
    const int a = clampCategory(categoryA);
    const int b = clampCategory(categoryB);
    auto& s = *state_;
    // Both rows are written so that the order of the two categories never matters: switching off 1
    // and 3 clears bit 3 of row 1 and bit 1 of row 3.
    auto set = [&](int row, int bit) {
        if (collide) {
            s.masks[row] = static_cast<std::uint16_t>(s.masks[row] | (1u << bit));
        } else {
            s.masks[row] = static_cast<std::uint16_t>(s.masks[row] & ~(1u << bit));
        }
    };
    set(a, b);
    set(b, a);
    for (auto& rec : s.bodies)
        for (auto& f : rec->fixtures) {
            // Box2D keeps a copy of the filter in each fixture, so those of the two categories
            // need the new mask.
            const int c = f->collider->category();
            if (c == a || c == b) colliderFilterChanged(*f->collider);
        }
}

bool Physics2D::collides(int categoryA, int categoryB) const {
    return (state_->masks[clampCategory(categoryA)] >> clampCategory(categoryB)) & 1u;
}

void Physics2D::setIterations(int velocityIterations, int positionIterations) {
    state_->velocityIterations = std::max(1, velocityIterations);
    state_->positionIterations = std::max(1, positionIterations);
}

int Physics2D::bodyCount() const {
    return static_cast<int>(state_->bodies.size());
}

std::int64_t Physics2D::stepCount() const {
    return state_->steps;
}

// --- Components joining and leaving ------------------------------------------------

void Physics2D::attachBody(RigidBody2D& rb) {
    Body2D& rec = detail::recordFor(*state_, rb.gameObject());
    // Comes before the settings and velocities, which would otherwise land on the static body
    // shared with other objects.
    detail::giveOwnBody(*state_, rec);
    rec.rigidBody = &rb;
    detail::setMoving(*state_, rec, true);
    rb.physics_ = this;
    rb.body_ = &rec;
    detail::applyBodySettings(*state_, rec);
    // Box2D ignores velocities on a static body, so they are set after the body settings. A body
    // with freezeY starts without vertical speed.
    rec.body->SetLinearVelocity(b2Vec2(rb.velocity_.x, rb.freezeY_ ? 0.0f : rb.velocity_.y));
    rec.body->SetAngularVelocity(glm::radians(rb.angularVelocity_));
    rec.body->SetAwake(true);
}

void Physics2D::detachBody(RigidBody2D& rb, bool objectAlive) {
    Body2D& rec = *rb.body_;
    // Saved before the body turns static, which zeroes its velocities in Box2D; a later attachBody
    // starts from the saved values.
    const b2Vec2 v = rec.body->GetLinearVelocity();
    rb.velocity_ = Vec2(v.x, v.y);
    rb.angularVelocity_ = glm::degrees(rec.body->GetAngularVelocity());
    rb.physics_ = nullptr;
    rb.body_ = nullptr;
    rec.rigidBody = nullptr;
    detail::setMoving(*state_, rec, false);
    if (rec.fixtures.empty()) {
        detail::destroyRecord(*state_, rec, objectAlive);
        // The record is gone at this point and must not be used again.
        return;
    }
    // The colliders stay, now static where the body stands.
    if (rec.lineJoint) {
        state_->world.DestroyJoint(rec.lineJoint);
        rec.lineJoint = nullptr;
    }
    rec.frozen = false;
    rec.body->SetType(b2_staticBody);
    // Without a RigidBody2D the record is no longer asked before each step, so it has to hear of
    // moves from its Transform.
    if (objectAlive) detail::watch(*state_, rec, true);
    // Off the moving list, the record is not visited by afterFixedSteps or draw, so a leftover
    // offset would stay for good.
    if (objectAlive && rec.hasDrawOffset) rec.object->transform().setDrawOffset(Vec3(0.0f));
    rec.hasDrawOffset = false;
}

void Physics2D::bodySettingsChanged(RigidBody2D& rb) {
    detail::applyBodySettings(*state_, *rb.body_);
}

void Physics2D::attachCollider(Collider2D& c) {
    Body2D& rec = detail::recordFor(*state_, c.gameObject());
    auto f = std::make_unique<Fixture2D>();
    f->collider = &c;
    f->body = &rec;
    // Contact delivery compares this number, so an event collected for an earlier fixture of the
    // same collider is not reported for this one.
    f->serial = ++state_->nextSerial;
    detail::createFixture(*state_, *f);
    c.physics_ = this;
    c.fixture_ = f.get();
    rec.fixtures.push_back(std::move(f));
    detail::applyMass(rec);
}

void Physics2D::detachCollider(Collider2D& c, bool objectAlive) {
    Fixture2D* f = c.fixture_;
    Body2D& rec = *f->body;
    rec.body->DestroyFixture(f->fixture);
    c.physics_ = nullptr;
    c.fixture_ = nullptr;
    // This frees f, which is why its body was taken into rec beforehand.
    std::erase_if(rec.fixtures, [&](const auto& p) { return p.get() == f; });
    // A RigidBody2D keeps the record even without colliders; only when neither is left does it go.
    if (rec.fixtures.empty() && !rec.rigidBody) {
        detail::destroyRecord(*state_, rec, objectAlive);
    } else {
        detail::applyMass(rec);
    }
}

void Physics2D::colliderShapeChanged(Collider2D& c) {
    detail::reshapeFixture(*state_, *c.fixture_);
    detail::applyMass(*c.fixture_->body);
}

void Physics2D::colliderKindChanged(Collider2D& c) {
    // A new fixture: whatever overlaps it now begins a new contact or entry.
    Fixture2D& f = *c.fixture_;
    // Comes before the fixture is destroyed, because the touching bodies are found through its
    // contacts.
    detail::wakeAround(*f.body);
    f.body->body->DestroyFixture(f.fixture);
    f.serial = ++state_->nextSerial;
    detail::createFixture(*state_, f);
    detail::applyMass(*f.body);
}

void Physics2D::colliderMaterialChanged(Collider2D& c) {
    b2Fixture* fixture = c.fixture_->fixture;
    fixture->SetFriction(c.material_.friction);
    fixture->SetRestitution(c.material_.bounciness);
    // Contacts keep the mix they were made with unless told.
    for (b2ContactEdge* e = fixture->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* contact = e->contact;
        // The list holds the contacts of the whole body, which may carry other fixtures, on the
        // shared static body even those of other objects.
        if (contact->GetFixtureA() == fixture || contact->GetFixtureB() == fixture) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

void Physics2D::colliderFilterChanged(Collider2D& c) {
    c.fixture_->fixture->SetFilterData(detail::filterOf(*state_, c));
}

// --- Stepping ----------------------------------------------------------------------

void Physics2D::fixedStep(World&, float step) {
    auto& s = *state_;

    // Bodies that code moved since the last step go where they were put, in
    // the order the records were made. Standing colliders have told the
    // physics when they moved; only moving bodies are asked.
    s.changed.clear();
    for (Body2D* recPtr : s.moving)
        if (recPtr->object->transform().version() != recPtr->version) s.changed.push_back(recPtr);
    for (Body2D* recPtr : s.moved) {
        // Cleared even if the version matches, as the list is emptied below and a later change
        // must be able to enter the record again.
        recPtr->dirty = false;
        if (recPtr->object->transform().version() != recPtr->version) s.changed.push_back(recPtr);
    }
    s.moved.clear();
    std::sort(s.changed.begin(), s.changed.end(),
              [](const Body2D* a, const Body2D* b) { return a->index < b->index; });
    for (Body2D* recPtr : s.changed) detail::followTransform(s, *recPtr);

    for (Body2D* recPtr : s.moving) {
        RigidBody2D* rb = recPtr->rigidBody;
        if (!rb || rb->pendingForce_ == Vec2(0.0f)) continue;
        if (recPtr->body->GetType() == b2_dynamicBody) {
            // Scaled like the mass, so the acceleration stays what the caller's force would give:
            // k times the force on k times the mass.
            const Vec2 f = rb->pendingForce_ * detail::massScaleOf(*rb);
            recPtr->body->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
            // Raw body pointers are fine here because the list is emptied before contact calls can
            // destroy a body.
            s.pushes.emplace_back(recPtr->body, b2Vec2(f.x, f.y));
        }
        // Also dropped for a kinematic body, so that forces do not pile up and strike at once when
        // it turns dynamic.
        rb->pendingForce_ = Vec2(0.0f);
    }

    s.world.Step(step, s.velocityIterations, s.positionIterations);
    ++s.steps;
    // A body's force was zero before its push, so adding the opposite leaves
    // exactly zero, as a clear would (a body that fell asleep has none left).
    for (const auto& [body, force] : s.pushes) body->ApplyForceToCenter(-force, false);
    s.pushes.clear();

    // Moving bodies hand their new places to their Transforms.
    for (Body2D* recPtr : s.moving) {
        Body2D& rec = *recPtr;
        RigidBody2D* rb = rec.rigidBody;
        if (!rb) continue;
        b2Body* body = rec.body;
        b2Vec2 bp = body->GetPosition();
        // Pulls back the small drift the solver can leave, such as 2.01 on a line at 2, and
        // removes the vertical speed with it.
        if (rb->freezeY_ && bp.y != rec.lineY) {
            bp.y = rec.lineY;
            body->SetTransform(bp, body->GetAngle());
            const b2Vec2 v = body->GetLinearVelocity();
            body->SetLinearVelocity(b2Vec2(v.x, 0.0f));
        }
        rec.previous = rec.current;
        rec.current = Vec2(bp.x, bp.y);
        Transform& t = rec.object->transform();
        bool wrote = false;
        // A body at rest leaves its Transform unwritten, and previous equals current, which also
        // turns off its interpolation.
        if (rec.current != rec.previous) {
            // The physics knows only x and y, so the depth is carried over.
            const float z = t.parent() ? t.position().z : t.localPosition().z;
            t.setPosition(Vec3(rec.current, z));
            wrote = true;
        }
        if (body->GetAngle() != rec.angle) {
            rec.angle = body->GetAngle();
            t.setRotation(detail::rotationOf(rec.angle));
            wrote = true;
        }
        // Taken after both writes; otherwise the next step would mistake the physics' own change
        // for a move by code.
        if (wrote) rec.version = t.version();
    }

    // Contact calls run component code that may add or remove bodies, so they wait until the loops
    // over the records are done and work on a list of their own.
    auto events = std::move(s.events);
    s.events.clear();
    detail::deliverContacts(events);
}

void Physics2D::afterFixedSteps(World& world) {
    const float remaining = 1.0f - world.clock().stepFraction();
    // Only records with a RigidBody2D interpolate or hold a draw offset.
    for (Body2D* recPtr : state_->moving) {
        Body2D& rec = *recPtr;
        const RigidBody2D* rb = rec.rigidBody;
        const bool interpolate = rb && rb->interpolation_ && rec.previous != rec.current;
        if (!interpolate) {
            // The flag limits this to one reset when motion or interpolation ends.
            if (rec.hasDrawOffset) {
                rec.object->transform().setDrawOffset(Vec3(0.0f));
                rec.hasDrawOffset = false;
            }
            continue;
        }
        Transform& t = rec.object->transform();
        // Leads back from the current place towards the previous one. Going from x 2 to 6 with a
        // step fraction of 0.25, the offset is -4 * 0.75 = -3, so the object is drawn at 3, a
        // quarter of the way.
        const Vec2 offset = (rec.previous - rec.current) * remaining;
        t.setDrawOffset(toParentSpace(t, Vec3(offset, 0.0f)));
        rec.hasDrawOffset = true;
    }
}

void Physics2D::draw(World&) {
    // A body that code moved after the steps is drawn where it was put.
    for (Body2D* recPtr : state_->moving) {
        Body2D& rec = *recPtr;
        if (!rec.hasDrawOffset) continue;
        Transform& t = rec.object->transform();
        // An equal version means the object still stands where the step left it, so the offset
        // still fits.
        if (t.version() == rec.version) continue;
        t.setDrawOffset(Vec3(0.0f));
        rec.hasDrawOffset = false;
    }
}

}  // namespace platform
