/*
 * Runs a brick from its set-up to its removal. Contacts and trigger overlaps both lead to
 * ApplyCollisionLogic(), which either shows the damage and flashes or calls destroy(). That hides
 * the brick at once, tells the manager and the listeners, may drop a collectable and leaves an
 * effect, while the object itself stays until kRemovalDelay has passed. The lightning ball's
 * events switch the collider between solid and trigger, so the same hit logic is reached by either
 * route.
 */
#include "game/brick.h"

#include <algorithm>

#include "game/bricks_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/live_instance.h"
#include "platform/core/world.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"
#include "play/ball.h"
#include "play/collectable_manager.h"

namespace game {

void Brick::onCreate() {
    sr = gameObject().getComponent<platform::Sprite>();
    boxcollider = gameObject().getComponent<platform::BoxCollider2D>();
}

void Brick::onEnable() {
    play::Ball::OnLightningBallEnable.add(this, &Brick::OnLightningBallEnable);
    play::Ball::OnLightningBallDisable.add(this, &Brick::OnLightningBallDisable);
}

// The events belong to the Ball class, not to one ball, so a brick that stayed subscribed could be
// called after its removal.
void Brick::onDisable() {
    play::Ball::OnLightningBallEnable.remove(this, &Brick::OnLightningBallEnable);
    play::Ball::OnLightningBallDisable.remove(this, &Brick::OnLightningBallDisable);
}

void Brick::Init(platform::GameObject& container, const platform::Image& sprite,
                 platform::Rgba color, int hitpoints) {
    transform().setParent(&container, true);
    if (sr) {
        sr->image = sprite;
        sr->tint = color;
    }
    // Kept apart from the sprite's tint, which hitFlash() overwrites; this is the colour it
    // returns to.
    tint_ = color;
    Hitpoints = hitpoints;
    startingHitpoints_ = hitpoints;
}

void Brick::onContact(const platform::Collision2D& collision) {
    ApplyCollisionLogic(collision.other.getComponent<play::Ball>());
}

void Brick::onTriggerEnter(platform::Collider2D& other) {
    ApplyCollisionLogic(other.gameObject().getComponent<play::Ball>());
}

void Brick::ApplyCollisionLogic(play::Ball* ball) {
    // The collider stays on until the end of the frame, so a second hit can still arrive; without
    // this test the brick would be counted and reported twice.
    if (destroyed_) return;
    --Hitpoints;
    // A brick with 3 hit points goes at the third hit, or at the first from a lightning ball. A
    // null `ball` means something else struck, which counts as an ordinary hit.
    if (Hitpoints < 1 || (ball && ball->isLightningBall)) {
        destroy();
        return;
    }
    if (sr)
        sr->image =
            platform::liveInstance<BricksManager>().damagedSpriteFor(Hitpoints, startingHitpoints_);
    if (auto* sound = hitSFX.get()) sound->play();
    // Two flashes at once would both write the tint, so a new hit restarts the flash.
    stopSequences("hitFlash");
    startSequence(hitFlash(), "hitFlash");
}

platform::Sequence Brick::hitFlash() {
    if (!sr) co_return;
    // The share of white falls from 0.75 to 0: a red of 0.2 starts at 0.8 and is 0.5 halfway
    // through.
    for (float t = 0.0f; t < kHitFlashSeconds; t += world().clock().deltaTime()) {
        // Most of the way to white, fading back to the brick's own tint.
        const float k = 0.75f * (1.0f - t / kHitFlashSeconds);
        sr->tint = {tint_.r + (1.0f - tint_.r) * k, tint_.g + (1.0f - tint_.g) * k,
                    tint_.b + (1.0f - tint_.b) * k, tint_.a};
        co_await platform::nextFrame();
    }
    // The last step of the loop still holds some white, so the exact tint is put back here.
    sr->tint = tint_;
}

platform::Sequence Brick::dropColliderAfterThisFrame() {
    // Not at once: the other side of this very contact (a bullet) still has to hear of it.
    co_await platform::endOfFrame();
    if (boxcollider) boxcollider->setEnabled(false);
}

void Brick::destroy() {
    destroyed_ = true;
    // Gone for the player at once; the object itself goes half a second later.
    stopSequences("hitFlash");
    if (sr) {
        // A flash stopped midway leaves a whitened tint, and SpawnDestroyEffect() copies the
        // sprite's tint for its particles.
        sr->tint = tint_;
        sr->visible = false;
    }
    startSequence(dropColliderAfterThisFrame(), "dropCollider");
    ++bricksHit;
    if (auto* sound = pingSFX.get()) sound->play();
    const platform::Vec3 position = transform().position();
    if (effect) world().instantiate(effect, position);
    if (BricksManager* manager = BricksManager::Instance()) manager->forget(*this);
    OnBrickDestruction.raise(*this);
    OnBrickDestroy();
    SpawnDestroyEffect();
    world().remove(gameObject(), kRemovalDelay);
}

void Brick::OnBrickDestroy() {
    const play::CollectableManager* catalogue = play::CollectableManager::Instance();
    if (!catalogue) return;
    // Two separate rolls, with the buff going first: at chances of 10 and 20, b = 5 gives a buff
    // whatever d is, while b = 50 and d = 15 gives a debuff. An empty buff list still sets
    // alreadySpawned, so no debuff takes its place.
    const float b = world().random().range(0.0f, 100.0f);
    const float d = world().random().range(0.0f, 100.0f);
    if (b <= catalogue->BuffChance) {
        alreadySpawned = true;
        SpawnCollectable(true);
    }
    if (d <= catalogue->DebuffChance && !alreadySpawned) SpawnCollectable(false);
}

platform::GameObject* Brick::SpawnCollectable(bool isBuff) {
    // Not tested for null here: OnBrickDestroy() has already returned when there is no catalogue.
    const play::CollectableManager* catalogue = play::CollectableManager::Instance();
    const auto& list = isBuff ? catalogue->AvailableBuffs : catalogue->AvailableDebuffs;
    if (list.empty()) return nullptr;
    const auto& pick =
        list[static_cast<std::size_t>(world().random().index(static_cast<int>(list.size())))];
    return &world().instantiate(pick, transform().position());
}

void Brick::SpawnDestroyEffect() {
    if (!destroyEffect) return;
    const platform::Vec3 p = transform().position();
    platform::GameObject& copy = world().instantiate(destroyEffect, {p.x, p.y, p.z - 0.2f});
    // Stays 0 for a copy without a particle effect, which is then removed with no delay.
    float lifetime = 0.0f;
    if (auto* particles = copy.getComponent<platform::ParticleEffect>()) {
        if (sr) particles->startColor = sr->tint;
        // The burst a copy fires when it appears came out before the tint was known.
        particles->play();
        lifetime = particles->startLifetime;
    }
    world().remove(copy, lifetime);
}

void Brick::OnLightningBallEnable(play::Ball&) {
    if (boxcollider) boxcollider->setTrigger(true);
}

void Brick::OnLightningBallDisable(play::Ball&) {
    if (boxcollider) boxcollider->setTrigger(false);
}

}  // namespace game
