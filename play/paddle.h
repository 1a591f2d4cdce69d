#pragma once
// The player's paddle: steered by touching a half of the screen or by
// dragging (or by the steering keys and a pad's stick), sends balls back by
// where they touched it, animates its width and fires a two-barrel gun.
//
// Of several fingers down, the one put down last steers; when it lifts, the
// one put down last among those still down takes over (as with the keys). In
// Halves mode a finger steers by the half it stands on when it takes over
// (sliding does not steer); in Drag mode the paddle's centre follows its x.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/core/singleton.h"
#include "platform/core/template.h"
#include "platform/physics/contact_listener.h"

namespace platform {
class AudioSource;
class Camera;
class BoxCollider2D;
class GameObject;
class RigidBody2D;
class Sprite;
}  // namespace platform

namespace play {

class Paddle : public platform::Component,
               public platform::ContactListener2D,
               public platform::Singleton<Paddle> {
  public:
    // --- Design names: kept as the game's design spells them ---
    // True while a width animation runs.
    bool PaddleTransform = false;
    // Horizontal speed given by a touch, world units per second.
    float movespeed = 6.0f;
    // Played at every ball contact.
    platform::Ref<platform::AudioSource> pinSFX;
    // Default width, target of every return.
    float paddleWidth = 2.0f;
    // Height written with every width change.
    float paddleHeight = 0.28f;
    // Delay from the start of a width animation to the return it schedules.
    float extendShrinkDuration = 10.0f;
    platform::RigidBody2D* rb = nullptr;
    // True while the gun runs.
    bool PaddleIsShooting = false;
    // The gun barrels; bullets leave just above them.
    platform::ObjectRef leftMuzzle;
    platform::ObjectRef rightMuzzle;
    platform::Template bulletTemplate;
    // Played at every volley.
    platform::Ref<platform::AudioSource> shootSFX;

    // Sideways push per world unit between the contact point and the centre.
    static constexpr float kBounceForcePerUnit = 200.0f;
    // Upward push of every bullet.
    static constexpr float kBulletForce = 450.0f;
    // Rate of every width change, world units per second.
    static constexpr float kWidthRate = 2.0f;

    // Animates to `newWidth` without looking at PaddleTransform.
    void StartWidthAnimation(float newWidth);
    // Animates the drawn and colliding width to `width`, then schedules the
    // return to paddleWidth. Runs as a sequence of this paddle.
    platform::Sequence AnimatePaddleWidth(float width);
    // Switches the gun on for 10 seconds; ignored while it runs.
    void StartShooting();
    platform::Sequence StartShootingRoutine();
    // --- end of design names ---

    // --- Steering modes ------------------------------------------------------
    enum class Steering {
        Halves,  // a finger on a half of the screen sends the paddle that way
        Drag     // the paddle's centre follows the steering finger's x
    };
    Steering steering = Steering::Halves;
    // The camera that shows the playfield: turns a finger's x into the world's.
    platform::Ref<platform::Camera> view;
    // Inner faces of the side walls: a dragged paddle stays between them.
    float fieldLeft = -3.25f;
    float fieldRight = 3.25f;
    // In Drag mode a pad's left stick sets the speed, up to movespeed, once
    // pushed beyond this (a resting stick is seldom quite at 0).
    static constexpr float kStickDeadZone = 0.15f;

    // Game seconds the gun still runs; 0 while it is off.
    [[nodiscard]] float gunSecondsLeft() const {
        return PaddleIsShooting && shootingDurationLeft > 0.0f ? shootingDurationLeft : 0.0f;
    }
    // Game seconds until a changed width starts back to paddleWidth; 0 when
    // no change is pending (the width is back, or on its way back).
    [[nodiscard]] float widthSecondsLeft() const;
    // The width of the pending change (while widthSecondsLeft() is above 0).
    [[nodiscard]] float changedWidth() const { return changedWidth_; }

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onContact(const platform::Collision2D& collision) override;
    void onDestroy() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    platform::Sequence ResetPaddleWidthAfterTime(float seconds);
    void Shoot();
    void SpawnBullet(platform::GameObject& muzzle);

    platform::Sprite* sr = nullptr;
    platform::BoxCollider2D* boxCol = nullptr;

    float fireCooldown = 0.5f;
    float fireCooldownLeft = 0.0f;
    float shootingDurationLeft = 10.0f;
    // --- end of design names ---

    void steerByTouch();
    void steerByKeys();
    void steerByStick();
    // The centre's x a finger at screen x drags the paddle to.
    [[nodiscard]] float dragTarget(float screenX) const;
    void lookUpParts();

    // Game time at which a changed width starts back (below 0: none pending).
    double widthReturnAt_ = -1.0;
    float changedWidth_ = 2.0f;
    // The side the steering keys gave last frame.
    int keySide_ = 0;
    // The finger that steers, if any.
    int steeringTouch_ = 0;
    bool touchSteers_ = false;
    // The stick steered the last frame (Drag mode).
    bool stickSteered_ = false;
};

}  // namespace play
