#pragma once
// The one way into a component's contact calls, which are not public: the
// physics delivers its contacts through it, and the contact injection for
// tests and tools wraps it.

#include "platform/core/component.h"

namespace platform::detail {

struct ContactDelivery {
    static void contact(Component& c, const Collision2D& collision) { c.onContact(collision); }
    static void triggerEnter(Component& c, Collider2D& other) { c.onTriggerEnter(other); }
};

}  // namespace platform::detail
