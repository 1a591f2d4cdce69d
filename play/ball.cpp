#include "play/ball.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"

namespace play {

void Ball::onCreate() {
    sr = gameObject().getComponentInChildren<platform::Sprite>();
}

void Ball::StartLightningBall() {
    if (isLightningBall) return;
    isLightningBall = true;
    if (sr) sr->visible = false;
    showLightningEffect(true);
    startSequence(StopLightningBallAfterTime(lightningBallDuration), "StopLightningBallAfterTime");
    OnLightningBallEnable.raise(*this);
}

void Ball::StopLightningBall() {
    if (!isLightningBall) return;
    isLightningBall = false;
    if (sr) sr->visible = true;
    showLightningEffect(false);
    OnLightningBallDisable.raise(*this);
}

platform::Sequence Ball::StopLightningBallAfterTime(float seconds) {
    co_await platform::waitSeconds(seconds);
    StopLightningBall();
}

void Ball::Die() {
    startSequence(restart(), "restart");
}

platform::Sequence Ball::restart() {
    co_await platform::waitSeconds(3.0);
    OnBallDeath.raise(*this);
    // Lightning ends on time even for a lost ball: the ball (out of play, below
    // the field) stays until its lightning timer has run out, then goes.
    const float removalDue = world().clock().time() + 1.0f;
    while (isLightningBall) co_await platform::nextFrame();
    world().remove(gameObject(), std::max(0.0f, removalDue - world().clock().time()));
}

void Ball::showLightningEffect(bool on) {
    if (auto* effect = lightningBallEffect.get()) effect->gameObject().setActive(on);
}

}  // namespace play
