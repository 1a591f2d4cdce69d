/*
 * Makes the playfield's images and sounds, and the recipes for its ball, bricks, bullets and
 * power-ups. GameLooks::make gathers the raw material; makeGameTemplates copies it once and
 * returns templates, each a name with a function that adds components to a bare object. Nothing is
 * spawned here: the functions run later, possibly many times and after the looks passed in are
 * gone, so they hold what they need by value or through a shared pointer. Small helpers supply the
 * ball's aura, the bricks' effects and the parts that power-ups have in common.
 */
#include "app/scenes/game/game_templates.h"

#include <memory>

#include "app/scenes/game/game_layout.h"
#include "assets/sounds/game_sounds.h"
#include "game/brick.h"
#include "game/flash_effect.h"
#include "game/names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"
#include "play/ball.h"
#include "play/collectable.h"
#include "play/projectile.h"

namespace app {
namespace {

using platform::GameObject;
using platform::Rgba;
using platform::Vec2;

// Draw order of the playfield's sprites.
constexpr int kOrderBricks = 1;
constexpr int kOrderEffects = 2;
constexpr int kOrderFalling = 3;
// The scene's other sprites fit around these numbers: motes at -1, walls at 0, the paddle at 3
// with falling things, the muzzle flash at 4 and the death glow at 5 on top.
constexpr int kOrderBalls = 4;

// A touch of gravity bends every flight a little downwards, so that no ball
// can end up flying sideways between the walls for ever.
constexpr float kBallGravityScale = 0.03f;

// Falling power-ups settle at about 2.4 units per second.
constexpr float kPowerUpGravityScale = 0.3f;
// The fall stops speeding up where drag balances gravity: 9.81 * 0.3 = 2.943, divided by 1.2 gives
// about 2.45 units per second. Changing either constant changes that speed.
constexpr float kPowerUpDrag = 1.2f;
constexpr Vec2 kPowerUpSize{0.56f, 0.28f};

// Hangs the glow and its sparks on a child object, so they follow the ball and can be switched
// together. The child starts inactive; the ball component gets a pointer to the sparks, through
// which it can reach them. About 45 * 0.35 = 16 sparks live at once besides the first burst of 6,
// well under the cap of 64.
void addBallEffect(GameObject& ball, const GameLooks& looks, play::Ball& component) {
    GameObject& aura = ball.world().createObject("LightningEffect", &ball);
    aura.addComponent<platform::Sprite>(looks.lightningGlow, Vec2(0.5f), Rgba{}).order =
        kOrderBalls;
    auto& sparks = aura.addComponent<platform::ParticleEffect>();
    sparks.image = looks.softDot;
    sparks.startColor = {0.6f, 0.8f, 1.0f, 1.0f};
    sparks.startLifetime = 0.35f;
    sparks.startSpeed = 0.7f;
    sparks.startSize = 0.12f;
    sparks.burstCount = 6;
    sparks.emissionRate = 45.0f;
    sparks.looping = true;
    sparks.shrink = true;
    sparks.maxParticles = 64;
    sparks.order = kOrderEffects;
    aura.setActive(false);
    component.lightningBallEffect = &sparks;
}

// The recipe captures just the shard image. Its 16 particles come in one burst that equals the
// cap, and since playOnEnable is off, whoever spawns it has to start it.
platform::Template brickBurst(const GameLooks& looks) {
    return {"BrickBurst", [shard = looks.shard](GameObject& o) {
                auto& burst = o.addComponent<platform::ParticleEffect>();
                burst.image = shard;
                burst.startLifetime = 0.6f;
                burst.startSpeed = 2.8f;
                burst.startSize = 0.15f;
                burst.gravity = {0.0f, -7.0f, 0.0f};
                burst.burstCount = 16;
                burst.duration = 0.1f;
                burst.shrink = true;
                burst.playOnEnable = false;
                burst.maxParticles = 16;
                burst.order = kOrderEffects;
            }};
}

platform::Template brickFlash(const GameLooks& looks) {
    return {
        "BrickFlash", [ring = looks.ring](GameObject& o) {
            o.addComponent<platform::Sprite>(ring, Vec2(0.2f), Rgba{1.0f, 1.0f, 1.0f, 0.9f}).order =
                kOrderEffects;
            auto& flash = o.addComponent<game::FlashEffect>();
            flash.lifetime = 0.25f;
            flash.startSize = 0.25f;
            flash.endSize = 0.85f;
        }};
}

// Builds what the power-ups share and leaves the difference to `addKind`, which runs last and so
// finds the sprite, body and collider in place. The collider is a trigger, so a caught power-up
// does not push the paddle. The image is copied, not moved, on spawning, because the same recipe
// serves again.
platform::Template powerUp(std::string name, platform::Image look,
                           std::function<void(GameObject&)> addKind) {
    return {std::move(name), [look = std::move(look), addKind = std::move(addKind)](GameObject& o) {
                o.addComponent<platform::Sprite>(look, kPowerUpSize).order = kOrderFalling;
                auto& body = o.addComponent<platform::RigidBody2D>();
                body.setGravityScale(kPowerUpGravityScale);
                body.setLinearDrag(kPowerUpDrag);
                body.setFixedRotation(true);
                auto& box = o.addComponent<platform::BoxCollider2D>(kPowerUpSize);
                box.setTrigger(true);
                box.setCategory(layout::kPowerUps);
                addKind(o);
            }};
}

}  // namespace

// Takes no arguments and touches no world, which lets the resource store run it on a worker
// thread. Plain and cracked bricks are both asked for six looks; the two numbers belong together.
GameLooks GameLooks::make() {
    GameLooks l;
    l.brickLooks = sprites::brickLooks(6);
    l.crackedBrickLooks = sprites::crackedBrickLooks(6);
    l.brickColors = sprites::brickColors();
    l.ball = sprites::ball();
    l.paddle = sprites::paddle();
    l.barrel = sprites::paddleBarrel();
    l.bullet = sprites::bullet();
    l.shard = sprites::shard();
    l.softDot = sprites::softDot();
    l.lightningGlow = sprites::lightningGlow();
    l.muzzleFlash = sprites::muzzleFlash();
    l.ring = sprites::ring();
    l.deathGlow = sprites::deathGlow();
    l.backdrop = sprites::backdropHaze();
    l.wider = sprites::powerUp(sprites::PowerUpKind::Wider);
    l.narrower = sprites::powerUp(sprites::PowerUpKind::Narrower);
    l.lightning = sprites::powerUp(sprites::PowerUpKind::Lightning);
    l.multiBall = sprites::powerUp(sprites::PowerUpKind::MultiBall);
    l.gun = sprites::powerUp(sprites::PowerUpKind::Gun);
    l.ping = sounds::brickBreak();
    l.paddleHit = sounds::paddleHit();
    l.volley = sounds::gunVolley();
    l.knock = sounds::brickKnock();
    l.wall = sounds::wallBounce();
    l.buff = sounds::buffCaught();
    l.debuff = sounds::debuffCaught();
    l.lost = sounds::ballLost();
    l.lifeLost = sounds::lifeLost();
    l.levelCleared = sounds::levelCleared();
    l.gameOver = sounds::gameOver();
    l.victory = sounds::victory();
    return l;
}

GameTemplates makeGameTemplates(const GameLooks& looksIn) {
    // One shared copy serves the ball, brick and bullet recipes, so copying a template costs no
    // second set of looks and `looksIn` need not outlive the call.
    auto looks = std::make_shared<const GameLooks>(looksIn);
    GameTemplates t;

    t.ball = {"Ball", [looks](GameObject& o) {
                  o.setTag(game::tag::kBall);
                  const float diameter = 2.0f * layout::kBallRadius;
                  o.addComponent<platform::Sprite>(looks->ball, Vec2(diameter)).order = kOrderBalls;
                  auto& body = o.addComponent<platform::RigidBody2D>();
                  // A new ball is kinematic, so gravity and impacts do not move it until its body
                  // is made dynamic at launch.
                  body.setKinematic(true);
                  body.setGravityScale(kBallGravityScale);
                  body.setFixedRotation(true);
                  // Asks for continuous collision checks, so that a fast ball is not carried past
                  // a thin collider between two physics steps.
                  body.setBullet(true);
                  auto& circle = o.addComponent<platform::CircleCollider2D>(layout::kBallRadius);
                  circle.setMaterial({0.0f, 1.0f});
                  circle.setCategory(layout::kBalls);
                  auto& ball = o.addComponent<play::Ball>();
                  addBallEffect(o, *looks, ball);
              }};

    const platform::Template burst = brickBurst(*looks);
    const platform::Template flash = brickFlash(*looks);
    t.brick = {"Brick", [looks, burst, flash](GameObject& o) {
                   const Vec2 size{layout::kBrickWidth, layout::kBrickHeight};
                   // The sprite has a size but a blank image: the looks and colours go to the
                   // BricksManager, not into this recipe. The burst and flash below are templates
                   // too, captured by value, so a brick carries the recipes of its own effects.
                   o.addComponent<platform::Sprite>(platform::Image{}, size).order = kOrderBricks;
                   o.addComponent<platform::BoxCollider2D>(size).setCategory(layout::kBricks);
                   auto& ping = o.addComponent<platform::AudioSource>(looks->ping);
                   auto& knock = o.addComponent<platform::AudioSource>(looks->knock);
                   auto& brick = o.addComponent<game::Brick>();
                   brick.pingSFX = &ping;
                   brick.hitSFX = &knock;
                   brick.destroyEffect = burst;
                   brick.effect = flash;
               }};

    t.bullet = {"Bullet", [looks](GameObject& o) {
                    const Vec2 size{0.08f, 0.2f};
                    o.addComponent<platform::Sprite>(looks->bullet, size).order = kOrderFalling;
                    auto& body = o.addComponent<platform::RigidBody2D>();
                    // Without gravity a shot flies straight, unlike the ball, whose path bends
                    // slightly.
                    body.setGravityScale(0.0f);
                    body.setFixedRotation(true);
                    body.setBullet(true);
                    o.addComponent<platform::BoxCollider2D>(size).setCategory(layout::kBullets);
                    o.addComponent<play::Projectile>();
                }};

    // Wider and narrower use the same component and differ in `newWidth` alone, 2.8 against 1.4.
    // The template's name matters as well: the scene copies the debuffs' names for its feedback
    // sounds.
    t.widerPaddle = powerUp("WiderPaddle", looks->wider, [](GameObject& o) {
        o.addComponent<play::ExtendorShrink>().newWidth = 2.8f;
    });
    t.narrowerPaddle = powerUp("NarrowerPaddle", looks->narrower, [](GameObject& o) {
        o.addComponent<play::ExtendorShrink>().newWidth = 1.4f;
    });
    t.lightning = powerUp("LightningBall", looks->lightning,
                          [](GameObject& o) { o.addComponent<play::LightningBall>(); });
    t.multiBall = powerUp("MultiBall", looks->multiBall,
                          [](GameObject& o) { o.addComponent<play::MultiBall>(); });
    t.gun = powerUp("ShootingPaddle", looks->gun,
                    [](GameObject& o) { o.addComponent<play::ShootingPaddle>(); });
    return t;
}

}  // namespace app
