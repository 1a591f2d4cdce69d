#pragma once
// The contact calls, for components that want them: a component that derives
// from ContactListener2D as well as Component hears the contacts of its
// object's colliders after each physics step.
//
//   class Brick : public platform::Component, public platform::ContactListener2D {
//       void onContact(const platform::Collision2D& collision) override;
//   };

#include "platform/physics/collision_2d.h"

namespace platform {

namespace detail {
struct ContactDelivery;  // the only caller of the contact calls
}  // namespace detail

class ContactListener2D {
  public:
    ContactListener2D() = default;
    virtual ~ContactListener2D() = default;
    ContactListener2D(const ContactListener2D&) = delete;
    ContactListener2D& operator=(const ContactListener2D&) = delete;

  protected:
    virtual void onContact(const Collision2D&) {}  // solid contact began
    virtual void onTriggerEnter(Collider2D&) {}    // another collider entered, trigger involved

  private:
    friend struct detail::ContactDelivery;
};

}  // namespace platform
