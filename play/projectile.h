#pragma once
// A bullet of the paddle's gun: it goes at its first solid contact. The brick
// it struck counts the hit on its own side.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace play {

class Projectile : public platform::Component {
  public:
    Projectile() { disableFrameCalls(); }

  protected:
    void onContact(const platform::Collision2D&) override { world().remove(gameObject()); }
};

}  // namespace play
