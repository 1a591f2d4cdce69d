#pragma once
// A bullet of the paddle's gun: it goes at its first solid contact. The brick
// it struck counts the hit on its own side. Once the game-over or victory
// panel shows, bullets still in flight go too: nothing breaks (or scores)
// behind a panel that has shown the final score.

#include "game/game_manager.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/contact_listener.h"

namespace play {

class Projectile : public platform::Component, public platform::ContactListener2D {
  protected:
    void onContact(const platform::Collision2D&) override { world().remove(gameObject()); }
    void onUpdate() override {
        if (game::GameManager::playIsOver()) world().remove(gameObject());
    }
};

}  // namespace play
