#pragma once
// A ball in play: its lightning mode and its death sequence. Physics moves
// it; it has no movement logic of its own.

#include "game/static_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class Sprite;
class ParticleEffect;
}  // namespace platform

namespace play {

class Ball : public platform::Component {
  public:
    Ball() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    // Raised 3 seconds after the ball fell into the death wall. A lost ball in
    // lightning mode is removed only once its lightning time is over, so that
    // its end is announced on time.
    static constexpr platform::Event<Ball&>& OnBallDeath = game::classState.onBallDeath;
    // Raised when a ball enters and leaves lightning mode.
    static constexpr platform::Event<Ball&>& OnLightningBallEnable =
        game::classState.onLightningBallEnable;
    static constexpr platform::Event<Ball&>& OnLightningBallDisable =
        game::classState.onLightningBallDisable;

    bool isLightningBall = false;
    // Its object is active only while the ball is in lightning mode.
    platform::Ref<platform::ParticleEffect> lightningBallEffect;
    float lightningBallDuration = 10.0f;

    void StartLightningBall();
    // Starts the death sequence without touching the live list.
    void Die();
    // --- end of design names ---

  protected:
    void onCreate() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    void StopLightningBall();
    platform::Sequence StopLightningBallAfterTime(float seconds);

    platform::Sprite* sr = nullptr;
    // --- end of design names ---

    platform::Sequence restart();
    void showLightningEffect(bool on);
};

}  // namespace play
