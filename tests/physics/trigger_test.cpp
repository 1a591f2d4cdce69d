// Trigger entries: once per entry, for trigger/solid and trigger/trigger
// pairs, on both sides; switching a collider between solid and trigger.

#include <gtest/gtest.h>

#include "physics_scene.h"

using namespace physics_test;

namespace {

// A falling power-up: a dynamic trigger under gravity.
GameObject& powerUp(PhysicsScene& s, Vec2 at) {
    GameObject& o = s.world.createObject("powerUp");
    o.transform().setPosition(Vec3(at, 0.0f));
    auto& rb = o.addComponent<RigidBody2D>();
    rb.setGravityScale(0.3f);
    rb.setFixedRotation(true);
    o.addComponent<BoxCollider2D>(Vec2(0.5f, 0.25f)).setTrigger(true);
    return o;
}

struct Pair {
    const char* name;
    bool otherIsTrigger;
};

class TriggerEntry : public ::testing::TestWithParam<Pair> {};

TEST_P(TriggerEntry, IsReportedOncePerEntryToBothSides) {
    PhysicsScene s;
    s.physics.setGravity({0.0f, -9.81f});
    // The catcher (a paddle or the death wall) is static here.
    GameObject& catcher = s.wall("catcher", {0.0f, -3.0f}, {2.0f, 0.28f});
    catcher.getComponent<BoxCollider2D>()->setTrigger(GetParam().otherIsTrigger);
    auto& catcherLog = catcher.addComponent<ContactLog>();
    GameObject& p = powerUp(s, {0.2f, 0.0f});
    auto& powerUpLog = p.addComponent<ContactLog>();

    s.run(250);  // falls through the catcher and far below it
    EXPECT_LT(positionOf(p).y, -5.0f) << "a trigger stops nothing";
    EXPECT_EQ(powerUpLog.triggers, std::vector<std::string>{"catcher"});
    EXPECT_EQ(catcherLog.triggers, std::vector<std::string>{"powerUp"});
    EXPECT_TRUE(powerUpLog.contacts.empty());
    EXPECT_TRUE(catcherLog.contacts.empty());
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerEntry,
                         ::testing::Values(Pair{"trigger_and_solid", false},
                                           Pair{"trigger_and_trigger", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerEntry, EachNewEntryIsReportedAgain) {
    PhysicsScene s;
    s.closedBox({6.0f, 6.0f});
    GameObject& zone = s.wall("zone", {0.0f, 0.0f}, {0.5f, 6.0f});
    zone.getComponent<BoxCollider2D>()->setTrigger(true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    // Crosses the zone, bounces off the right wall, crosses it again, and so on.
    s.ball("ball", {-2.0f, 0.0f}, {6.0f, 0.0f});

    s.run(50);  // 6 units a second for 1 s: in once, out on the right
    EXPECT_EQ(zoneLog.triggers.size(), 1u);
    s.run(100);
    EXPECT_EQ(zoneLog.triggers.size(), 3u);
}

TEST(TriggerSwitch, ABrickTurnsIntoATriggerAndBackMidGame) {
    PhysicsScene s;
    s.closedBox({4.0f, 8.0f});
    GameObject& brick = s.wall("brick", {0.0f, 2.0f}, {4.0f, 0.4f});
    auto& brickCollider = *brick.getComponent<BoxCollider2D>();
    auto& brickLog = brick.addComponent<ContactLog>();
    GameObject& ball = s.ball("ball", {0.3f, -3.0f}, {0.0f, 6.0f});

    // Solid: the ball bounces off the underside.
    s.run(60);
    ASSERT_EQ(brickLog.contacts.size(), 1u);
    EXPECT_LT(positionOf(ball).y, 1.8f);

    // Lightning: the next pass goes through, reported as a trigger entry.
    brickCollider.setTrigger(true);
    s.run(150);
    EXPECT_EQ(brickLog.contacts.size(), 1u);
    // Up through it, then down through it again off the top wall.
    EXPECT_EQ(brickLog.triggers, (std::vector<std::string>{"ball", "ball"}));
    bool passed = false;
    for (int i = 0; i < 200 && !passed; ++i) {
        s.run(1);
        passed = positionOf(ball).y > 2.5f && bodyOf(ball).velocity().y > 0.0f;
    }
    EXPECT_TRUE(passed) << "the ball passes the trigger";

    // Solid again: the ball, now above, bounces off the top.
    brickCollider.setTrigger(false);
    const std::size_t before = brickLog.contacts.size();
    s.run(200);
    // 1.5 units of room between the brick's top and the top wall, crossed both
    // ways at 6 units a second: one bounce off the brick every 0.5 s.
    EXPECT_EQ(brickLog.contacts.size() - before, 8u);
    EXPECT_NEAR(glm::length(bodyOf(ball).velocity()), 6.0f, 0.06f) << "no energy lost";
}

TEST(TriggerSwitch, AColliderOverlappingWhenItBecomesATriggerEntersItAnew) {
    PhysicsScene s;
    s.physics.setGravity({0.0f, -9.81f});
    GameObject& floor = s.wall("floor", {0.0f, -1.0f}, {10.0f, 1.0f});
    auto& floorLog = floor.addComponent<ContactLog>();
    GameObject& box = s.world.createObject("box");
    box.addComponent<RigidBody2D>();
    auto& boxCollider = box.addComponent<BoxCollider2D>(Vec2(0.5f));
    s.run(100);  // resting on the floor
    ASSERT_EQ(floorLog.contacts.size(), 1u);

    boxCollider.setTrigger(true);
    s.run(1);
    EXPECT_EQ(floorLog.triggers, std::vector<std::string>{"box"});
    s.run(20);
    EXPECT_LT(positionOf(box).y, -1.0f) << "falls through once it is a trigger";
}

TEST(TriggerSwitch, AColliderTurnedIntoATriggerDuringAContactCallGetsNoSolidContactThatStep) {
    PhysicsScene s;
    // Two bricks side by side; the ball rises into the seam between them and
    // touches both in the same step.
    GameObject& left = s.wall("left", {-0.5f, 1.0f}, {1.0f, 0.4f});
    GameObject& right = s.wall("right", {0.5f, 1.0f}, {1.0f, 0.4f});
    auto& leftLog = left.addComponent<ContactLog>();
    auto& rightLog = right.addComponent<ContactLog>();
    GameObject& ball = s.ball("ball", {0.0f, 0.0f}, {0.0f, 6.0f});
    auto& ballLog = ball.addComponent<ContactLog>();
    // The first brick the ball hits turns the other into a trigger (lightning).
    ballLog.onContactDo = [&](ContactLog&, const Collision2D& c) {
        GameObject& other = &c.other == &left ? right : left;
        other.getComponent<BoxCollider2D>()->setTrigger(true);
    };

    s.run(30);
    ASSERT_EQ(ballLog.contacts.size(), 1u);
    const bool hitLeft = ballLog.contacts[0].other == "left";
    EXPECT_EQ((hitLeft ? leftLog : rightLog).contacts.size(), 1u);
    EXPECT_TRUE((hitLeft ? rightLog : leftLog).contacts.empty())
        << "the brick switched to a trigger hears of no solid contact from that step";
}

}  // namespace
