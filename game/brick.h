#pragma once
// One brick of the playfield. Every contact costs a hit point and shows the
// look of the hit points left; at none left, or at the touch of a lightning
// ball, it is destroyed: counted, sounded, scored (through
// OnBrickDestruction), rolled for a power-up drop, and removed half a second
// later. A destroyed brick ignores every later contact and is no longer drawn
// (its burst takes its place); a hit that leaves it standing cracks it, flashes
// it and plays a short knock.

#include "game/static_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/core/template.h"
#include "platform/physics/contact_listener.h"
#include "platform/render/image.h"

namespace platform {
class AudioSource;
class BoxCollider2D;
class GameObject;
class Sprite;
}  // namespace platform

namespace play {
class Ball;
}

namespace game {

class Brick : public platform::Component, public platform::ContactListener2D {
  public:
    Brick() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    int Hitpoints = 1;
    // Bricks destroyed since the current layout was placed.
    static constexpr int& bricksHit = classState.bricksHit;
    // Raised once per destroyed brick.
    static constexpr platform::Event<Brick&>& OnBrickDestruction = classState.onBrickDestruction;

    // The burst played where the brick went, tinted like the brick; its copy
    // goes after the particles' start lifetime.
    platform::Template destroyEffect;
    platform::Ref<platform::AudioSource> pingSFX;
    // A second effect copied where the brick went; it removes itself.
    platform::Template effect;

    void Init(platform::GameObject& container, const platform::Image& sprite, platform::Rgba color,
              int hitpoints);
    // --- end of design names ---

    // Played at a hit that leaves the brick standing.
    platform::Ref<platform::AudioSource> hitSFX;

    // Seconds from the destruction to the removal of the brick's object.
    static constexpr float kRemovalDelay = 0.5f;
    // Seconds a hit that leaves the brick standing lights it up.
    static constexpr float kHitFlashSeconds = 0.12f;

    [[nodiscard]] bool isDestroyed() const { return destroyed_; }

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onContact(const platform::Collision2D& collision) override;
    void onTriggerEnter(platform::Collider2D& other) override;

  private:
    // --- Design names: kept as the game's design spells them ---
    void ApplyCollisionLogic(play::Ball* ball);
    void OnLightningBallEnable(play::Ball&);
    void OnLightningBallDisable(play::Ball&);
    void OnBrickDestroy();
    platform::GameObject* SpawnCollectable(bool isBuff);
    void SpawnDestroyEffect();

    platform::Sprite* sr = nullptr;
    platform::BoxCollider2D* boxcollider = nullptr;
    bool alreadySpawned = false;
    // --- end of design names ---

    void destroy();
    platform::Sequence hitFlash();
    platform::Sequence dropColliderAfterThisFrame();

    int startingHitpoints_ = 1;
    platform::Rgba tint_;
    bool destroyed_ = false;
};

}  // namespace game
