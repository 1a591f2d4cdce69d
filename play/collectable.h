#pragma once
// Power-ups: falling triggers dropped by destroyed bricks. The paddle catches
// one (its effect applies once, then it goes); the death wall swallows one
// without effect. Each kind decides whom to call.

#include "game/static_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/physics/contact_listener.h"

namespace play {

class Collectable : public platform::Component, public platform::ContactListener2D {
  public:
    Collectable() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    // Raised when the paddle catches a power-up, after its effect.
    static constexpr platform::Event<Collectable&>& OnCaught = game::classState.onCaught;
    // --- end of design names ---

  protected:
    // --- Design names: kept as the game's design spells them ---
    virtual void ApplyEffect() = 0;
    // --- end of design names ---

    void onTriggerEnter(platform::Collider2D& other) override;

  private:
    bool caught_ = false;
};

// Animates the paddle to `newWidth` (wider or narrower than it is now),
// unless a width animation runs.
class ExtendorShrink : public Collectable {
  public:
    // --- Design names: kept as the game's design spells them ---
    float newWidth = 2.5f;
    // --- end of design names ---

  protected:
    // --- Design names: kept as the game's design spells them ---
    void ApplyEffect() override;
    // --- end of design names ---
};

// Lightning mode for every ball in play.
class LightningBall : public Collectable {
  protected:
    // --- Design names: kept as the game's design spells them ---
    void ApplyEffect() override;
    // --- end of design names ---
};

// Two extra balls at the place of every ball in play.
class MultiBall : public Collectable {
  protected:
    // --- Design names: kept as the game's design spells them ---
    void ApplyEffect() override;
    // --- end of design names ---
};

// Ten seconds of the paddle's gun.
class ShootingPaddle : public Collectable {
  protected:
    // --- Design names: kept as the game's design spells them ---
    void ApplyEffect() override;
    // --- end of design names ---
};

}  // namespace play
