#pragma once
// The trigger strip below the paddle: a ball that falls into it leaves the
// live list at once and starts its death sequence.

#include "platform/core/component.h"
#include "platform/physics/contact_listener.h"

namespace play {

class DeathWall : public platform::Component, public platform::ContactListener2D {
  public:
    DeathWall() { disableFrameCalls(); }

  protected:
    void onTriggerEnter(platform::Collider2D& other) override;
};

}  // namespace play
