// What the shipped catalogue drops over many bricks, a power-up entered twice
// in one frame, and the paddle's timed effects at time scale 0.

#include <map>
#include <string>

#include "play/collectable.h"
#include "tests/game/game_fixture.h"

using namespace testing_game;

namespace {

// Five levels of 120 one-hit bricks.
std::string manyBricks() {
    std::string level;
    // Twelve bricks a row over ten rows give the 120, and the "--" line added below closes each
    // level.
    for (int row = 0; row < 10; ++row) level += "1,1,1,1,1,1,1,1,1,1,1,1\n";
    std::string file;
    for (int i = 0; i < 5; ++i) file += level + "--\n";
    return file;
}

int bulletCount(platform::World& world) {
    // Each comparison adds 0 or 1, so this counts bullets, not volleys: one volley adds two.
    int n = 0;
    for (auto* o : world.findActiveWithTag("")) n += o->name() == "Bullet";
    return n;
}

}  // namespace

TEST_F(GameScene, TheShippedChancesDropDebuffsAndEveryBuff) {
    const std::string levels = manyBricks();
    start(levels.c_str());
    std::map<std::string, int> dropped;
    for (int level = 0; level < 5; ++level) {
        clearLevel();
        for (auto* c : world->findActiveComponents<play::Collectable>()) {
            ++dropped[c->gameObject().name()];
            // A counted drop goes at once, so the search after the next level cannot count it
            // again.
            world->removeNow(c->gameObject());
        }
        frames(1);
    }
    // 600 bricks at 12 % and 6 %: about 72 buffs, 18 each, and 32 debuffs.
    for (const auto& t : catalogue().AvailableBuffs)
        EXPECT_GE(dropped[t.name], 5) << t.name << " never or hardly ever drops";
    // The 32 expected fits 6 % of the 528 bricks left without a buff (31.7). A name that never
    // dropped reads as 0 here and fails the check.
    EXPECT_GE(dropped["NarrowerPaddle"], 10);
    int buffs = 0;
    for (const auto& t : catalogue().AvailableBuffs) buffs += dropped[t.name];
    EXPECT_GT(buffs, dropped["NarrowerPaddle"]);
    // The limit is 150 against roughly 104 expected drops, which leaves room for chance.
    EXPECT_LT(buffs + dropped["NarrowerPaddle"], 600 / 4) << "drops stay rare";
}

TEST_F(GameScene, TwoPaddleEntriesIntoOnePowerUpInOneFrameActOnce) {
    start("1\n--\n");
    const auto before = balls().Balls.size();
    const platform::Template* multiBall = nullptr;
    for (const auto& t : catalogue().AvailableBuffs)
        if (t.name == "MultiBall") multiBall = &t;
    ASSERT_NE(multiBall, nullptr);
    platform::GameObject& p = world->instantiate(*multiBall, {0.0f, 3.0f, 0.0f});
    auto& paddleCollider = *paddle().gameObject().getComponent<platform::Collider2D>();
    for (auto* c : p.getComponents<play::Collectable>()) {
        // Both entries arrive before the next frame runs, so the power-up is still there for the
        // second one.
        platform::injectTriggerEnter(*c, paddleCollider);
        platform::injectTriggerEnter(*c, paddleCollider);
    }
    frames(1);
    // One catch adds two balls; a second one acting would push the count past that.
    EXPECT_EQ(balls().Balls.size(), before + 2);
}

TEST_F(GameScene, ThePaddlesWidthAnimationAndGunStandStillWhilePaused) {
    start("1\n--\n");
    auto* sprite = paddle().gameObject().getComponent<platform::Sprite>();
    paddle().StartWidthAnimation(2.5f);
    paddle().StartShooting();
    frames(3);
    const float width = sprite->size.x;
    const int bullets = bulletCount(*world);
    // The animation must still be under way, or an unchanged width would prove nothing. Growing to
    // 2.5 takes 16 steps and only three frames have run.
    ASSERT_TRUE(paddle().PaddleTransform);

    world->clock().setTimeScale(0.0f);
    // Both effects last ten seconds, so either would run out here if it counted real time.
    frames(600);  // ten seconds of real time
    EXPECT_EQ(sprite->size.x, width);
    EXPECT_TRUE(paddle().PaddleTransform);
    EXPECT_TRUE(paddle().PaddleIsShooting);
    EXPECT_EQ(bulletCount(*world), bullets) << "no volley leaves while paused";

    world->clock().setTimeScale(1.0f);
    // Volleys leave 31 frames apart, so new bullets join the count within this second.
    seconds(1.0);
    EXPECT_GT(sprite->size.x, width);
    EXPECT_GT(bulletCount(*world), bullets);
}
