// Bricks: hit points and looks, destruction order, lightning mode, drops.

#include <cmath>

#include "play/collectable.h"
#include "tests/game/game_fixture.h"

using namespace testing_game;

namespace {

int countOf(platform::World& w, const char* name) {
    int n = 0;
    for (auto* c : w.findActiveComponents<play::Collectable>())
        if (c->gameObject().name() == name) ++n;
    return n;
}

}  // namespace

// Laid out whole, it cracks further with every hit point lost; a hit that
// leaves it standing flashes it and knocks; once destroyed it is not drawn at
// once, and its collider goes after the frame, while its object waits half a second.
TEST_F(GameScene, AThreePointBrickCracksFlashesAndBreaksAtTheThird) {
    start("3,1\n--\n");
    game::Brick& b = brick(0);
    const platform::Ref<game::Brick> ref = &b;
    auto* sprite = b.gameObject().getComponent<platform::Sprite>();
    EXPECT_TRUE(sprite->image.sameAs(bricks().Sprites[2]));
    EXPECT_TRUE(brick(1).gameObject().getComponent<platform::Sprite>()->image.sameAs(
        bricks().Sprites[0]));  // a fresh one-point brick looks whole too
    const platform::Rgba tint = sprite->tint;
    platform::GameObject& ordinary = ball().gameObject();
    strike(b, ordinary);
    EXPECT_EQ(b.Hitpoints, 2);
    EXPECT_TRUE(sprite->image.sameAs(bricks().CrackedSprites[1][0]));
    EXPECT_TRUE(b.hitSFX->isPlaying());
    EXPECT_GT(sprite->tint.b, tint.b);  // lit up towards white
    frames(10);
    EXPECT_EQ(sprite->tint, tint);
    strike(b, ordinary);
    EXPECT_TRUE(sprite->image.sameAs(bricks().CrackedSprites[0][1]));
    EXPECT_EQ(game::Brick::bricksHit, 0);
    EXPECT_EQ(hud().Score, 0);
    strike(b, ordinary);
    EXPECT_TRUE(b.isDestroyed());
    EXPECT_EQ(game::Brick::bricksHit, 1);
    EXPECT_EQ(bricks().RemainingBricks.size(), 1u);
    EXPECT_FALSE(sprite->visible);
    EXPECT_EQ(sprite->tint, tint);
    frames(1);
    EXPECT_FALSE(b.gameObject().getComponent<platform::BoxCollider2D>()->enabled());
    seconds(0.4);
    EXPECT_TRUE(ref);
    seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(GameScene, DestructionCountsSoundsAndAnnouncesBeforeTheDropAndTheBurst) {
    start("1,1\n--\n");
    catalogue().BuffChance = 100.0f;
    game::Brick& b = brick(0);
    std::vector<std::string> order;
    game::Brick::OnBrickDestruction.add([&](game::Brick& destroyed) {
        EXPECT_EQ(&destroyed, &b);
        EXPECT_EQ(game::Brick::bricksHit, 1);
        EXPECT_EQ(bricks().RemainingBricks.size(), 1u);  // already off the list
        EXPECT_TRUE(b.pingSFX->isPlaying());
        EXPECT_NE(world->findActiveByName("BrickFlash"), nullptr);
        EXPECT_EQ(world->findActiveByName("BrickBurst"), nullptr);
        EXPECT_EQ(world->findActiveComponents<play::Collectable>().size(), 0u);
        order.push_back("event");
    });
    strike(b, ball().gameObject());
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(world->findActiveComponents<play::Collectable>().size(), 1u);

    // The burst takes the brick's tint and goes after its particles' lifetime.
    platform::GameObject* burst = world->findActiveByName("BrickBurst");
    ASSERT_NE(burst, nullptr);
    const auto* particles = burst->getComponent<platform::ParticleEffect>();
    EXPECT_EQ(particles->startColor, b.gameObject().getComponent<platform::Sprite>()->tint);
    EXPECT_NEAR(burst->transform().position().z, b.transform().position().z - 0.2f, 1e-6f);
    seconds(particles->startLifetime + 0.05);
    EXPECT_EQ(world->findActiveByName("BrickBurst"), nullptr);
}

TEST_F(GameScene, LightningTurnsEveryBrickIntoAPassThroughThatBreaksAtTheFirstTouch) {
    start("5,2\n--\n1\n--\n");
    launch();
    int enabled = 0, disabled = 0;
    play::Ball::OnLightningBallEnable.add([&](play::Ball&) { ++enabled; });
    play::Ball::OnLightningBallDisable.add([&](play::Ball&) { ++disabled; });
    game::Brick& strong = brick(0);
    auto* box = strong.gameObject().getComponent<platform::BoxCollider2D>();
    play::Ball& b = ball();
    b.StartLightningBall();
    b.StartLightningBall();  // already on: nothing more
    EXPECT_EQ(enabled, 1);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(b.gameObject().getComponent<platform::Sprite>()->visible);
    EXPECT_TRUE(b.lightningBallEffect->gameObject().activeSelf());

    platform::injectTriggerEnter(strong, *b.gameObject().getComponent<platform::Collider2D>());
    EXPECT_TRUE(strong.isDestroyed());

    // An ordinary ball passing through a trigger brick costs it one hit point.
    game::Brick& other = brick(0);
    balls().SpawnBalls({0.0f, 0.0f, 0.0f}, 1, false);
    platform::injectTriggerEnter(
        other, *balls().Balls.back()->gameObject().getComponent<platform::Collider2D>());
    EXPECT_EQ(other.Hitpoints, 1);
    EXPECT_FALSE(other.isDestroyed());

    seconds(10.1);
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(b.isLightningBall);
    EXPECT_FALSE(other.gameObject().getComponent<platform::BoxCollider2D>()->isTrigger());
    EXPECT_TRUE(b.gameObject().getComponent<platform::Sprite>()->visible);
    EXPECT_FALSE(b.lightningBallEffect->gameObject().activeSelf());
}

TEST_F(GameScene, BricksPlacedDuringLightningStartSolid) {
    start("1\n--\n1\n--\n");
    ball().StartLightningBall();
    clearLevel();
    EXPECT_FALSE(brick(0).gameObject().getComponent<platform::BoxCollider2D>()->isTrigger());
}

TEST_F(GameScene, ABallInLightningModeBreaksBricksInFlight) {
    // Physics end to end: the lightning ball flies through a column of strong bricks.
    start("5\n5\n5\n--\n1\n--\n");
    const platform::Vec3 column = brick(0).transform().position();
    play::Ball& b = movingBall({column.x, column.y - 2.0f}, {0.0f, 5.0f});
    b.StartLightningBall();
    int destroyed = 0;
    game::Brick::OnBrickDestruction.add([&](game::Brick&) { ++destroyed; });
    seconds(1.5);
    EXPECT_EQ(destroyed, 3);  // each broke at the first touch, none bounced the ball back
    EXPECT_EQ(bricks().CurrentLevel, 1);
}

TEST_F(GameScene, AnythingWithoutABallCostsOneHitPointPerContact) {
    start("3\n--\n");
    platform::GameObject& bullet = world->createObject("NotABall");
    strike(brick(0), bullet);
    EXPECT_EQ(brick(0).Hitpoints, 2);
    play::Ball& b = ball();
    b.StartLightningBall();
    strike(brick(0), bullet);  // lightning only matters for the ball that touches
    EXPECT_EQ(brick(0).Hitpoints, 1);
}

TEST_F(GameScene, DropRollsFollowTheChancesAndABuffBeatsADebuff) {
    struct Case {
        float buff, debuff;
        int buffs, debuffs;
    };
    const Case cases[] = {{100.0f, 100.0f, 4, 0}, {0.0f, 100.0f, 0, 4}, {0.0f, 0.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.buff) + " / " + std::to_string(c.debuff));
        start("1,1,1,1,1\n--\n");
        catalogue().BuffChance = c.buff;
        catalogue().DebuffChance = c.debuff;
        platform::GameObject& by = world->createObject("Stone");
        for (int i = 0; i < 4; ++i) strike(brick(0), by);
        const int narrower = countOf(*world, "NarrowerPaddle");
        const int all = static_cast<int>(world->findActiveComponents<play::Collectable>().size());
        EXPECT_EQ(all - narrower, c.buffs);
        EXPECT_EQ(narrower, c.debuffs);
        world.reset();
        game::resetStaticState();
    }
}

// A roll equal to a chance drops; one a hair above it does not. The rolls
// are read ahead from a copy of the world's random numbers.
TEST_F(GameScene, ARollExactlyAtAChanceDrops) {
    struct Case {
        bool buffRoll;   // the buff's chance is set to its roll, else the debuff's
        bool justBelow;  // ... to the float just below it
        int buffs, debuffs;
    };
    const Case cases[] = {
        {true, false, 1, 0}, {true, true, 0, 0}, {false, false, 0, 1}, {false, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buffRoll ? "buff" : "debuff") + (c.justBelow ? " below" : ""));
        start("1,1\n--\n");
        platform::Random ahead = world->random();
        const float b = ahead.range(0.0f, 100.0f);
        const float d = ahead.range(0.0f, 100.0f);
        const float roll = c.buffRoll ? b : d;
        const float chance = c.justBelow ? std::nextafter(roll, -1.0f) : roll;
        catalogue().BuffChance = c.buffRoll ? chance : -1.0f;
        catalogue().DebuffChance = c.buffRoll ? -1.0f : chance;
        strike(brick(0), world->createObject("Stone"));
        const int narrower = countOf(*world, "NarrowerPaddle");
        const int all = static_cast<int>(world->findActiveComponents<play::Collectable>().size());
        EXPECT_EQ(all - narrower, c.buffs);
        EXPECT_EQ(narrower, c.debuffs);
        world.reset();
        game::resetStaticState();
    }
}

TEST_F(GameScene, TheLastBrickDropsIntoTheNextLevel) {
    start("1\n--\n1,1\n--\n");
    catalogue().BuffChance = 100.0f;
    const platform::Vec3 where = brick(0).transform().position();
    strike(brick(0), ball().gameObject());
    EXPECT_EQ(bricks().CurrentLevel, 1);
    const auto drops = world->findActiveComponents<play::Collectable>();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_NEAR(drops[0]->transform().position().x, where.x, 1e-5f);
}
