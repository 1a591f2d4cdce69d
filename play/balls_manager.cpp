/*
 * Creates, launches and lists the balls, with balls_ as the shared record that the spawns extend
 * and remove() shrinks. Until the referee reports the game as started or over, onUpdate carries
 * the resting ball along with the paddle and turns a press into its launch. Spawned balls skip
 * that resting stage and get their push or velocity right after being copied. The paddle must be
 * wired before onStart, which already reads its position to place the first ball.
 */
#include "play/balls_manager.h"

#include <algorithm>
#include <cmath>

#include "game/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body_2d.h"
#include "play/ball.h"
#include "play/paddle.h"

namespace play {

void BallsManager::onCreate() {
    claimSingleton(this);
}
void BallsManager::onDestroy() {
    releaseSingleton(this);
}

void BallsManager::onStart() {
    InitBall();
}

void BallsManager::onUpdate() {
    if (referee->isGAmeStarted || referee->isPlayOver()) return;

    const platform::Vec3 p = paddle->transform().position();
    if (Ball* ball = initialBall.get())
        ball->transform().setPosition({p.x, p.y + kRestHeight, 0.0f});

    // While the game is paused (time scale 0) a press, a steering key's
    // included, launches nothing.
    if (world().clock().timeScale() == 0.0f) return;
    const auto* input = world().module<platform::Input>();
    if (input && input->primaryPressed()) {
        if (auto* rb = initBallRb.get()) {
            // A kinematic body does not respond to forces, so it has to turn dynamic before the
            // push.
            rb->setKinematic(false);
            rb->addForce({0.0f, initBallSpeed});
        }
        referee->setGameStarted(true);
    }
}

Ball& BallsManager::copyBall(platform::Vec3 position) {
    platform::GameObject& object = world().instantiate(ballTemplate, position);
    Ball* ball = object.getComponent<Ball>();
    if (!ball) throw platform::MissingReference("the ball template makes no Ball");
    return *ball;
}

void BallsManager::InitBall() {
    const platform::Vec3 p = paddle->transform().position();
    Ball& ball = copyBall({p.x, p.y + kRestHeight, 0.0f});
    initialBall = &ball;
    initBallRb = ball.gameObject().getComponent<platform::RigidBody2D>();
    // Replaces the whole list, so the new resting ball becomes its single entry.
    balls_ = {platform::Ref<Ball>(ball)};
}

void BallsManager::SpawnBalls(platform::Vec3 position, int count, bool isLightningBall) {
    for (int i = 0; i < count; ++i) {
        Ball& ball = copyBall(position);
        if (isLightningBall) ball.StartLightningBall();
        if (auto* rb = ball.gameObject().getComponent<platform::RigidBody2D>()) {
            rb->setKinematic(false);
            rb->addForce({0.0f, initBallSpeed});
        }
        balls_.emplace_back(ball);
    }
}

void BallsManager::SpawnBallsFrom(const Ball& source, int count) {
    const auto* sourceBody = source.gameObject().getComponent<platform::RigidBody2D>();
    const bool moving = sourceBody && !sourceBody->isKinematic() &&
                        glm::length(sourceBody->velocity()) > kMovingSpeed;
    // Keeps the source's speed as well as its direction, since the rotation below preserves
    // length. The resting fallback has length 1, so scaling it by initBallSpeed gives exactly the
    // launch force.
    const platform::Vec2 heading = moving ? sourceBody->velocity() : platform::Vec2{0.0f, 1.0f};
    const platform::Vec3 position = source.transform().position();
    const bool lightning = source.isLightningBall;
    for (int i = 0; i < count; ++i) {
        // Centres the fan on the heading: a count of 2 gives -20 and +20 degrees, a count of 3
        // gives -40, 0 and +40.
        const float degrees = kSpreadDegrees * (static_cast<float>(i) - 0.5f * (count - 1));
        const float a = glm::radians(degrees);
        const platform::Vec2 turned{heading.x * std::cos(a) - heading.y * std::sin(a),
                                    heading.x * std::sin(a) + heading.y * std::cos(a)};
        Ball& ball = copyBall(position);
        if (lightning) ball.StartLightningBall();
        if (auto* rb = ball.gameObject().getComponent<platform::RigidBody2D>()) {
            rb->setKinematic(false);
            // A moving ball's copies keep its speed; a resting ball's leave as at a launch.
            if (moving) {
                rb->setVelocity(turned);
            } else {
                rb->addForce(turned * initBallSpeed);
            }
        }
        balls_.emplace_back(ball);
    }
}

void BallsManager::ResetBalls() {
    // A ball taken out by remove() is no longer listed, so the reset leaves it to its own death
    // sequence.
    for (const auto& ball : std::vector<platform::Ref<Ball>>(balls_))
        if (Ball* b = ball.get()) world().remove(b->gameObject());
    InitBall();
}

void BallsManager::remove(const Ball& ball) {
    // Matches by address; a ball that is not listed changes nothing.
    std::erase_if(balls_, [&ball](const platform::Ref<Ball>& b) { return b.get() == &ball; });
}

}  // namespace play
