#include "platform/physics/detail/contact_delivery.h"

#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/detail/physics_2d_state.h"

namespace platform::detail {

namespace {

// A side still takes part when its component lives and the collider is still
// in the physics world with the fixture that touched (disabling, deactivating
// or removing takes it out; a trigger switch gives it a new fixture).
bool inPlay(const ContactEvent::Side& side) {
    auto life = side.life.lock();
    if (!life || life->removed) return false;
    const Fixture2D* f = Access2D::fixtureOf(*side.collider);
    return f && f->serial == side.serial;
}

void deliverTo(Collider2D& self, Collider2D& other, const ContactEvent& e, bool sideA) {
    GameObject& object = self.gameObject();
    World& world = object.world();
    // A copy: components added during the calls wait for the next contact.
    const std::vector<std::shared_ptr<Component>> components = object.components();
    if (e.trigger) {
        for (const auto& c : components) {
            if (c->isRemoved() || !ContactDelivery::listener(*c)) continue;
            world.guarded(*c, "onTriggerEnter", [&] { ContactDelivery::triggerEnter(*c, other); });
        }
        return;
    }
    const Collision2D collision{other.gameObject(),
                                &other,
                                other.attachedRigidBody(),
                                &self,
                                e.points,
                                sideA ? e.normal : -e.normal,
                                sideA ? e.relativeVelocity : -e.relativeVelocity};
    for (const auto& c : components) {
        if (c->isRemoved() || !ContactDelivery::listener(*c)) continue;
        world.guarded(*c, "onContact", [&] { ContactDelivery::contact(*c, collision); });
    }
}

}  // namespace

void deliverContacts(std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        if (!inPlay(e.a) || !inPlay(e.b)) continue;
        deliverTo(*e.a.collider, *e.b.collider, e, true);
        if (!inPlay(e.a) || !inPlay(e.b)) continue;
        deliverTo(*e.b.collider, *e.a.collider, e, false);
    }
}

}  // namespace platform::detail
