// Solid contacts: reported once per touch to both sides, with the points
// where they touched; changes to the world inside the calls are safe.

#include <gtest/gtest.h>

#include <algorithm>

#include "physics_scene.h"
#include "platform/core/log.h"

using namespace physics_test;

namespace {

// A paddle that can slide sideways but not give way vertically. Its box reaches 1.0 to each side
// and 0.14 above `centre`, figures the contact point test relies on.
GameObject& paddle(PhysicsScene& s, Vec2 centre) {
    GameObject& p = s.world.createObject("paddle");
    p.transform().setPosition(Vec3(centre, 0.0f));
    auto& rb = p.addComponent<RigidBody2D>();
    rb.setFreezeY(true);
    p.addComponent<BoxCollider2D>(Vec2(2.0f, 0.28f));
    return p;
}

class FirstContactPoint : public ::testing::TestWithParam<float> {};

TEST_P(FirstContactPoint, IsWhereTheBallTouchedThePaddle) {
    const float hitX = GetParam();
    PhysicsScene s;
    GameObject& pad = paddle(s, {0.4f, -4.0f});
    auto& log = pad.addComponent<ContactLog>();
    // Falling at a slant: the ball centre is above hitX when it touches.
    const Vec2 velocity(1.5f, -7.0f);
    // The centre starts at y = 0 and touches when it is the radius above the paddle's top, at -4 +
    // 0.14 + 0.1 = -3.76, so it falls 3.76.
    const float fall = 4.0f - 0.14f - 0.1f;
    // The fall takes 3.76 / 7 = 0.537 s, in which the ball drifts 0.806 to the right. The start is
    // shifted left by that much: for hitX = 0.5 it is 0.9 - 0.806 = 0.094.
    const Vec2 start(0.4f + hitX - velocity.x * fall / -velocity.y, 0.0f);
    s.ball("ball", start, velocity, 0.1f);

    s.run(60);
    ASSERT_EQ(log.contacts.size(), 1u);
    const auto& hit = log.contacts[0];
    // Asserted first, since points[0] is read below.
    ASSERT_FALSE(hit.points.empty());
    EXPECT_NEAR(hit.points[0].x, 0.4f + hitX, 0.02f);
    EXPECT_NEAR(hit.points[0].y, -4.0f + 0.14f, 0.02f);
    EXPECT_EQ(hit.other, "ball");
}

// The offsets stay inside the half width of 1.0; 0.95 tests a touch close to the paddle's end.
INSTANTIATE_TEST_SUITE_P(Offsets, FirstContactPoint, ::testing::Values(0.0f, 0.5f, -0.73f, 0.95f));

TEST(Contact, BothSidesHearOfItOnceWithNormalAndVelocityBeforeTheBounce) {
    PhysicsScene s;
    GameObject& floor = s.wall("floor", {0.0f, -2.0f}, {10.0f, 1.0f});
    auto& floorLog = floor.addComponent<ContactLog>();
    GameObject& ball = s.ball("ball", {0.0f, 0.0f}, {0.0f, -5.0f});
    auto& ballLog = ball.addComponent<ContactLog>();

    s.run(40);  // down, bounce, up again
    ASSERT_EQ(floorLog.contacts.size(), 1u);
    ASSERT_EQ(ballLog.contacts.size(), 1u);
    EXPECT_EQ(ballLog.contacts[0].other, "floor");
    EXPECT_EQ(floorLog.contacts[0].other, "ball");
    // Each side gets the normal as seen from itself, pointing to the other object, so the two have
    // opposite signs.
    EXPECT_NEAR(ballLog.contacts[0].normal.y, -1.0f, 1e-4f) << "from the ball towards the floor";
    EXPECT_NEAR(floorLog.contacts[0].normal.y, 1.0f, 1e-4f);
    // The other's velocity minus the own one, before the bounce: for the ball 0 - (-5) = 5, for
    // the floor -5 - 0 = -5.
    EXPECT_NEAR(ballLog.contacts[0].relativeVelocity.y, 5.0f, 1e-3f);
    EXPECT_NEAR(floorLog.contacts[0].relativeVelocity.y, -5.0f, 1e-3f);
    // The call comes after the step that bounced the ball.
    EXPECT_GT(ballLog.contacts[0].ownVelocity.y, 0.0f);
}

TEST(Contact, ABodyRestingOnAFloorIsReportedOnceNotEveryStep) {
    PhysicsScene s;
    // Gravity keeps pressing the box down, so the touch lasts through many steps instead of ending
    // in a bounce.
    s.physics.setGravity({0.0f, -9.81f});
    GameObject& floor = s.wall("floor", {0.0f, -1.0f}, {10.0f, 1.0f});
    auto& floorLog = floor.addComponent<ContactLog>();
    GameObject& box = s.world.createObject("box");
    box.addComponent<RigidBody2D>();
    box.addComponent<BoxCollider2D>(Vec2(0.5f));

    s.run(200);
    EXPECT_EQ(floorLog.contacts.size(), 1u);
    // The floor's top is at -0.5 and the box is 0.5 high, so its centre rests at -0.25.
    EXPECT_NEAR(positionOf(box).y, -0.25f, 0.02f);
}

TEST(Contact, ReachesEveryListenerOfBothObjectsAndSurvivesAThrowingOne) {
    // An exception from one listener is caught and logged with its text, and must not cost the
    // other listeners on either object their call.
    struct Thrower : Component, ContactListener2D {
        void onContact(const Collision2D&) override { throw std::runtime_error("boom"); }
    };
    PhysicsScene s;
    GameObject& floor = s.wall("floor", {0.0f, -1.0f}, {10.0f, 1.0f});
    floor.addComponent<Thrower>();
    auto& floorLog = floor.addComponent<ContactLog>();
    GameObject& ball = s.ball("ball", {0.0f, 0.0f}, {0.0f, -5.0f});
    // Two logs on one object: a call that went to the first match alone would leave b empty.
    auto& a = ball.addComponent<ContactLog>();
    auto& b = ball.addComponent<ContactLog>();

    log::Capture capture;
    log::setQuiet(true);
    s.run(20);
    log::setQuiet(false);
    EXPECT_TRUE(capture.contains("onContact failed: boom"));
    EXPECT_EQ(floorLog.contacts.size(), 1u);
    EXPECT_EQ(a.contacts.size(), 1u);
    EXPECT_EQ(b.contacts.size(), 1u);
}

TEST(Contact, AnObjectRemovedNowInItsOwnContactCallIsSafe) {
    PhysicsScene s;
    GameObject& floor = s.wall("floor", {0.0f, -1.0f}, {10.0f, 1.0f});
    auto& floorLog = floor.addComponent<ContactLog>();
    GameObject& ball = s.ball("ball", {0.0f, 0.0f}, {0.0f, -5.0f});
    auto& ballLog = ball.addComponent<ContactLog>();
    int after = 0;
    ballLog.onContactDo = [&](ContactLog& self, const Collision2D& c) {
        // removeNow destroys the object at once, together with the listener whose call is still
        // running, so the code after it may use the captured variable and c but not self.
        self.world().removeNow(self.gameObject());
        // What the call was given stays usable after the removal.
        after += c.other.name() == "floor" && c.otherBody == nullptr;
    };

    s.run(30);
    EXPECT_EQ(after, 1);  // (ballLog itself is gone with its object)
    // Zero or one: the floor may be called before or after the ball, and it loses its call if the
    // ball is already gone.
    EXPECT_LE(floorLog.contacts.size(), 1u);
    EXPECT_EQ(s.physics.bodyCount(), 1);
    // Just the floor is left, both as a body and as an object.
    EXPECT_EQ(s.world.objectCount(), 1u);
}

TEST(Contact, RemovalAtTheEndOfTheFrameLetsThePartnerHearOfItFirst) {
    PhysicsScene s;
    GameObject& brick = s.wall("brick", {0.0f, 1.0f}, {1.0f, 0.4f});
    auto& brickLog = brick.addComponent<ContactLog>();
    GameObject& bullet = s.ball("bullet", {0.0f, 0.0f}, {0.0f, 8.0f}, 0.05f);
    int bulletHits = 0;
    bullet.addComponent<ContactLog>().onContactDo = [&](ContactLog& self, const Collision2D&) {
        ++bulletHits;
        // remove waits for the end of the frame, so the brick gets its call whichever side is
        // called first. With removeNow, as in the test before, that would depend on the order.
        self.world().remove(self.gameObject());
    };

    s.run(30);
    EXPECT_EQ(bulletHits, 1);
    EXPECT_EQ(brickLog.contacts.size(), 1u);
    EXPECT_EQ(s.physics.bodyCount(), 1);
}

TEST(Contact, AContactOfAnObjectRemovedByAnEarlierCallOfTheSameStepIsDropped) {
    PhysicsScene s;
    std::vector<std::string> calls;
    // Three units wide, the brick spans -1.5 to 1.5 and lies above both balls, at x = -1 and 1.
    GameObject& brick = s.wall("brick", {0.0f, 1.0f}, {3.0f, 0.4f});
    brick.addComponent<ContactLog>().onContactDo = [&](ContactLog& self, const Collision2D&) {
        calls.push_back("brick");
        // The second ball's contact is already found when the brick goes, so it has to be dropped
        // before it is delivered.
        self.world().removeNow(self.gameObject());
    };
    // Two balls that touch the brick in the same step.
    for (const char* name : {"left", "right"}) {
        GameObject& ball = s.ball(name, {name[0] == 'l' ? -1.0f : 1.0f, 0.0f}, {0.0f, 5.0f});
        // name is captured by value, because the loop variable changes; calls is shared by all the
        // listeners.
        ball.addComponent<ContactLog>().onContactDo =
            [&calls, name](ContactLog&, const Collision2D&) { calls.push_back(name); };
    }

    s.run(30);
    ASSERT_EQ(std::count(calls.begin(), calls.end(), "brick"), 1);
    // A ball may be called before the brick, giving two entries, or not at all, giving one; in
    // both cases the brick's entry is the last.
    EXPECT_EQ(calls.back(), "brick") << "nothing hears of the brick after it went";
    EXPECT_LE(calls.size(), 2u);
    EXPECT_EQ(s.physics.bodyCount(), 2);
}

TEST(Contact, ObjectsCreatedAndDeactivatedInContactCallsJoinAndLeaveTheWorld) {
    PhysicsScene s;
    GameObject& floor = s.wall("floor", {0.0f, -1.0f}, {10.0f, 1.0f});
    GameObject& ball = s.ball("ball", {0.0f, 0.0f}, {0.0f, -5.0f});
    auto& ballLog = ball.addComponent<ContactLog>();
    GameObject* spawned = nullptr;
    ballLog.onContactDo = [&](ContactLog& self, const Collision2D&) {
        // Deactivating takes the body out of the physics but keeps the object, its place and its
        // velocity, unlike a removal.
        self.gameObject().setActive(false);
        // The guard limits this to one new ball, should the listener be called again.
        if (!spawned) spawned = &s.ball("spawned", {3.0f, 0.0f}, {0.0f, 2.0f});
    };

    s.run(20);
    ASSERT_NE(spawned, nullptr);
    EXPECT_FALSE(ball.activeSelf());
    EXPECT_EQ(s.physics.bodyCount(), 2) << "floor and the new ball";
    EXPECT_GT(positionOf(*spawned).y, 0.0f) << "the new ball moves";
    (void)floor;

    // Back in play where it stands, with its velocity.
    const Vec2 at = positionOf(ball);
    ball.setActive(true);
    // The body is back as soon as setActive returns, before any step.
    EXPECT_EQ(s.physics.bodyCount(), 3);
    s.run(1);
    // Without gravity one step moves the ball by velocity * kStep, which shows that neither place
    // nor velocity was lost.
    EXPECT_NEAR(positionOf(ball).y, at.y + bodyOf(ball).velocity().y * kStep, 1e-4f);
}

TEST(Contact, CategoriesThatDoNotMeetPassThroughEachOther) {
    PhysicsScene s;
    constexpr int kBalls = 2, kGhosts = 5;
    s.physics.setCollides(kBalls, kGhosts, false);
    // Asked in the reverse order of the call above: the setting holds for the pair, not for one
    // direction, and other pairs keep theirs.
    EXPECT_FALSE(s.physics.collides(kGhosts, kBalls));
    EXPECT_TRUE(s.physics.collides(kBalls, kBalls));

    GameObject& ghostWall = s.wall("ghost", {0.0f, 1.0f}, {4.0f, 0.4f});
    ghostWall.getComponent<BoxCollider2D>()->setCategory(kGhosts);
    auto& ghostLog = ghostWall.addComponent<ContactLog>();
    GameObject& ghostTrigger = s.wall("ghostTrigger", {0.0f, 2.0f}, {4.0f, 0.4f});
    ghostTrigger.getComponent<BoxCollider2D>()->setCategory(kGhosts);
    ghostTrigger.getComponent<BoxCollider2D>()->setTrigger(true);
    auto& triggerLog = ghostTrigger.addComponent<ContactLog>();
    GameObject& ball = s.ball("ball", {0.0f, 0.0f}, {0.0f, 5.0f});
    ball.getComponent<CircleCollider2D>()->setCategory(kBalls);

    s.run(40);
    // 40 steps at speed 5 cover 4 units, past the wall at 1 and the trigger at 2.
    EXPECT_GT(positionOf(ball).y, 3.0f);
    EXPECT_TRUE(ghostLog.contacts.empty());
    EXPECT_TRUE(triggerLog.triggers.empty());

    // Meeting again from the next step on.
    s.physics.setCollides(kBalls, kGhosts, true);
    bodyOf(ball).setVelocity({0.0f, -5.0f});
    s.run(40);
    EXPECT_EQ(ghostLog.contacts.size(), 1u);
    // From y = 4 the ball falls through the trigger, bounces off the wall below it and enters the
    // trigger again on its way up.
    EXPECT_EQ(triggerLog.triggers.size(), 2u) << "in, and in again after the bounce";
}

}  // namespace
