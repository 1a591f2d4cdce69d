/*
 * Ends a falling power-up at its first contact with the paddle or the death wall: both remove it,
 * but only the paddle, while play is not over, applies the effect and then raises OnCaught. The
 * base class handles the trigger, and each subclass supplies an ApplyEffect that acts on the
 * paddle or on the listed balls.
 */
#include "play/collectable.h"

#include "game/game_manager.h"
#include "game/names.h"
#include "platform/core/game_object.h"
#include "platform/core/live_instance.h"
#include "platform/core/world.h"
#include "platform/physics/collider_2d.h"
#include "play/ball.h"
#include "play/balls_manager.h"
#include "play/paddle.h"

namespace play {

void Collectable::onTriggerEnter(platform::Collider2D& other) {
    const platform::GameObject& object = other.gameObject();
    const bool paddle = object.compareTag(game::tag::kPaddle);
    if (!paddle && !object.compareTag(game::tag::kDeathWall)) return;
    // Removal waits for the end of the frame; a second entry before then is no new catch.
    if (caught_) return;
    caught_ = true;
    // After the game-over or victory panel a catch changes nothing.
    if (paddle && !game::GameManager::playIsOver()) {
        ApplyEffect();
        OnCaught.raise(*this);
    }
    world().remove(gameObject());
}

void ExtendorShrink::ApplyEffect() {
    Paddle* paddle = Paddle::Instance();
    if (!paddle || paddle->PaddleTransform) return;
    paddle->StartWidthAnimation(newWidth);
}

void LightningBall::ApplyEffect() {
    for (const auto& ball :
         std::vector<platform::Ref<Ball>>(platform::liveInstance<BallsManager>().Balls))
        if (Ball* b = ball.get()) b->StartLightningBall();
}

void MultiBall::ApplyEffect() {
    BallsManager& manager = platform::liveInstance<BallsManager>();
    // SpawnBallsFrom appends to the live list, so looping over a copy keeps the iteration valid
    // and the new balls from multiplying in turn: 3 balls become 9.
    const std::vector<platform::Ref<Ball>> snapshot = manager.Balls;
    for (const auto& ball : snapshot)
        if (Ball* b = ball.get()) manager.SpawnBallsFrom(*b, 2);
}

void ShootingPaddle::ApplyEffect() {
    platform::liveInstance<Paddle>().StartShooting();
}

}  // namespace play
