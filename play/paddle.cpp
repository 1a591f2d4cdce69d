#include "play/paddle.h"

#include <algorithm>
#include <cmath>

#include "game/game_manager.h"
#include "game/names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/float_text.h"
#include "platform/core/game_object.h"
#include "platform/core/live_instance.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "play/balls_manager.h"

namespace play {

void Paddle::onCreate() {
    claimSingleton(this);
    // Also here, so that a power-up caught before the paddle's first frame finds them.
    lookUpParts();
}
void Paddle::onDestroy() {
    releaseSingleton(this);
}

void Paddle::onStart() {
    lookUpParts();
}

void Paddle::lookUpParts() {
    rb = gameObject().getComponent<platform::RigidBody2D>();
    boxCol = gameObject().getComponent<platform::BoxCollider2D>();
    sr = gameObject().getComponent<platform::Sprite>();
}

void Paddle::onUpdate() {
    // Once a game-over or victory panel shows, the paddle stands still.
    if (game::GameManager::playIsOver()) {
        if (rb) rb->setVelocity({0.0f, 0.0f});
        return;
    }
    steerByKeys();
    steerByStick();
    steerByTouch();
}

void Paddle::steerByKeys() {
    const auto* input = world().module<platform::Input>();
    if (!input || !rb) return;
    // On a desktop the steering key pressed last steers; letting it go hands
    // over to one still held, or stops the paddle.
    const int side = input->steeringKeys();
    if (side == keySide_) return;
    keySide_ = side;
    rb->setVelocity({static_cast<float>(side) * movespeed, 0.0f});
}

void Paddle::steerByStick() {
    // In Halves mode the stick steers as the arrow keys it stands for.
    const auto* input = world().module<platform::Input>();
    if (!input || !rb || steering != Steering::Drag) return;
    const float x = input->padAxis(platform::PadAxis::LeftX);
    if (std::fabs(x) > kStickDeadZone) {
        rb->setVelocity({x * movespeed, 0.0f});
        stickSteered_ = true;
    } else if (stickSteered_) {
        stickSteered_ = false;
        rb->setVelocity({static_cast<float>(input->steeringKeys()) * movespeed, 0.0f});
    }
}

float Paddle::dragTarget(float screenX) const {
    const platform::Vec3 centre = transform().position();
    float x = centre.x;
    if (const platform::Camera* camera = view.get()) {
        // The point under the finger at the paddle's height and depth.
        const platform::Vec3 onScreen = camera->worldToScreen(centre);
        x = camera->screenToWorld({screenX, onScreen.y, onScreen.z}).x;
    }
    const float halfWidth = (sr ? sr->size.x : paddleWidth) * 0.5f;
    return std::clamp(x, fieldLeft + halfWidth,
                      std::max(fieldLeft + halfWidth, fieldRight - halfWidth));
}

void Paddle::steerByTouch() {
    const auto* input = world().module<platform::Input>();
    if (!input || !rb) return;
    const auto& touches = input->touches();
    const auto down = [](const platform::Touch& t) {
        return t.phase != platform::TouchPhase::Ended && t.phase != platform::TouchPhase::Cancelled;
    };
    // The list keeps the order in which touches began: the last one still
    // down is the one put down last.
    const auto latest = std::find_if(touches.rbegin(), touches.rend(), down);
    if (latest == touches.rend()) {
        if (!touchSteers_) return;
        touchSteers_ = false;
        // The steering finger lifted with none left: the paddle stops. A
        // cancelled touch (the system took it) leaves it moving in Halves mode.
        const auto gone =
            std::find_if(touches.begin(), touches.end(),
                         [&](const platform::Touch& t) { return t.id == steeringTouch_; });
        const bool cancelled =
            gone != touches.end() && gone->phase == platform::TouchPhase::Cancelled;
        if (!cancelled || steering == Steering::Drag) rb->setVelocity({0.0f, 0.0f});
        return;
    }
    const platform::Touch& t = *latest;
    const bool takesOver =
        !touchSteers_ || t.id != steeringTouch_ || t.phase == platform::TouchPhase::Began;
    touchSteers_ = true;
    steeringTouch_ = t.id;
    if (steering == Steering::Drag) {
        // Set so that the next physics step brings the centre under the
        // finger: the paddle moves by its velocity, as when steered by halves.
        const float step = std::max(world().clock().fixedStep(), world().clock().deltaTime());
        const float dx = dragTarget(t.position.x) - transform().position().x;
        rb->setVelocity({dx / step, 0.0f});
        return;
    }
    if (!takesOver) return;
    const int half = world().screen().width / 2;
    if (t.position.x < static_cast<float>(half)) rb->setVelocity({-movespeed, 0.0f});
    if (t.position.x > static_cast<float>(half)) rb->setVelocity({movespeed, 0.0f});
}

void Paddle::onContact(const platform::Collision2D& collision) {
    if (!collision.other.compareTag(game::tag::kBall)) return;
    if (auto* sound = pinSFX.get()) sound->play();
    platform::RigidBody2D* body = collision.otherBody;
    if (!body || collision.contactPoints.empty()) return;
    const float hitX = collision.contactPoints.front().x;
    const float centreX = transform().position().x;
    body->setVelocity({0.0f, 0.0f});
    float fx = std::fabs((centreX - hitX) * kBounceForcePerUnit);
    if (hitX < centreX) fx = -fx;
    body->addForce({fx, platform::liveInstance<BallsManager>().initBallSpeed});
}

// --- Width -------------------------------------------------------------------

void Paddle::StartWidthAnimation(float newWidth) {
    // A new width takes over from any change still under way.
    stopSequences("AnimatePaddleWidth");
    startSequence(AnimatePaddleWidth(newWidth), "AnimatePaddleWidth");
}

platform::Sequence Paddle::AnimatePaddleWidth(float width) {
    PaddleTransform = true;
    // Every width change lasts its full time: its return replaces the one still
    // pending (which would cut it short), and the way back schedules none.
    stopSequences("ResetPaddleWidthAfterTime");
    widthReturnAt_ = -1.0;
    changedWidth_ = paddleWidth;
    if (width != paddleWidth) {
        widthReturnAt_ = world().clock().preciseTime() + extendShrinkDuration;
        changedWidth_ = width;
        startSequence(ResetPaddleWidthAfterTime(extendShrinkDuration), "ResetPaddleWidthAfterTime");
    }
    if (!sr || !boxCol) {
        PaddleTransform = false;
        co_return;
    }
    float currentWidth = sr->size.x;
    const bool growing = width > currentWidth;
    while (growing ? currentWidth < width : currentWidth > width) {
        const float step = kWidthRate * world().clock().deltaTime();
        currentWidth = growing ? currentWidth + step : currentWidth - step;
        sr->size = {currentWidth, paddleHeight};
        boxCol->setSize({currentWidth, paddleHeight});
        co_await platform::nextFrame();
    }
    PaddleTransform = false;
}

float Paddle::widthSecondsLeft() const {
    if (widthReturnAt_ < 0.0) return 0.0f;
    return static_cast<float>(std::max(0.0, widthReturnAt_ - world().clock().preciseTime()));
}

platform::Sequence Paddle::ResetPaddleWidthAfterTime(float seconds) {
    co_await platform::waitSeconds(seconds);
    StartWidthAnimation(paddleWidth);
}

// --- Gun -----------------------------------------------------------------------

void Paddle::StartShooting() {
    if (PaddleIsShooting) return;
    PaddleIsShooting = true;
    startSequence(StartShootingRoutine(), "StartShootingRoutine");
}

platform::Sequence Paddle::StartShootingRoutine() {
    fireCooldown = 0.5f;
    fireCooldownLeft = 0.0f;
    shootingDurationLeft = 10.0f;
    const auto stop = [this] {
        PaddleIsShooting = false;
        leftMuzzle->setActive(false);
        rightMuzzle->setActive(false);
    };
    while (true) {
        // Once the game-over or victory panel shows, the gun falls silent.
        if (game::GameManager::playIsOver()) {
            stop();
            co_return;
        }
        const float dt = world().clock().deltaTime();
        fireCooldownLeft -= dt;
        shootingDurationLeft -= dt;
        if (fireCooldownLeft <= 0.0f) {
            Shoot();
            fireCooldownLeft = fireCooldown;
            platform::log::info("Shoot at " + platform::floatText(world().clock().time()));
        }
        co_await platform::nextFrame();
        if (shootingDurationLeft < 0.0f) {
            stop();
            co_return;
        }
    }
}

void Paddle::Shoot() {
    if (auto* sound = shootSFX.get()) sound->play();
    leftMuzzle->setActive(false);
    rightMuzzle->setActive(false);
    leftMuzzle->setActive(true);
    rightMuzzle->setActive(true);
    SpawnBullet(*leftMuzzle);
    SpawnBullet(*rightMuzzle);
}

void Paddle::SpawnBullet(platform::GameObject& muzzle) {
    const platform::Vec3 m = muzzle.transform().position();
    platform::GameObject& bullet =
        world().instantiate(bulletTemplate, {m.x, m.y + 0.2f, m.z}, platform::identityRotation());
    if (auto* body = bullet.getComponent<platform::RigidBody2D>())
        body->addForce({0.0f, kBulletForce});
}

}  // namespace play
