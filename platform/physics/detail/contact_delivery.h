#pragma once
// The one way into a component's contact calls, which are not public: the
// physics delivers its contacts through it, and the contact injection for
// tests and tools wraps it. Components that are no contact listener hear
// nothing.

#include "platform/core/component.h"
#include "platform/physics/contact_listener.h"

namespace platform::detail {

struct ContactDelivery {
    static ContactListener2D* listener(Component& c) {
        return dynamic_cast<ContactListener2D*>(&c);
    }
    static void contact(Component& c, const Collision2D& collision) {
        if (ContactListener2D* l = listener(c)) l->onContact(collision);
    }
    static void triggerEnter(Component& c, Collider2D& other) {
        if (ContactListener2D* l = listener(c)) l->onTriggerEnter(other);
    }
};

}  // namespace platform::detail
