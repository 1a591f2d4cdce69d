#pragma once
// Contacts made up by tests and tools, delivered to one component as the
// physics would deliver a real one, without a physics step.
//
//   platform::injectContact(brick, collision);
//   platform::injectTriggerEnter(powerUp, paddleCollider);

#include "platform/physics/detail/contact_delivery.h"

namespace platform {

inline void injectContact(Component& c, const Collision2D& collision) {
    detail::ContactDelivery::contact(c, collision);
}
inline void injectTriggerEnter(Component& c, Collider2D& other) {
    detail::ContactDelivery::triggerEnter(c, other);
}

}  // namespace platform
