// Static colliders changed after the physics has stepped: moved, turned,
// resized, taken out and put back, given a body, and a scene built again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "physics_scene.h"

using namespace physics_test;

namespace {

// Checks that static colliders changed between steps collide where they now are, and not where the
// physics first saw them. Most scenes send a ball along y = 0 towards a gate, step the world so
// the gate is known to the physics, change the gate and step on. A ContactLog on the struck object
// tells how often and where it was touched, and the ball's position and velocity tell whether it
// was stopped. Further tests let boxes rest on static colliders, turn a static collider into a
// moving body and back, and rebuild a scene.
constexpr float kBallRadius = 0.15f;

struct Change {
    const char* name;
    // Puts the gate, standing out of the ball's way, into its path; returns
    // the x of the face the ball should meet.
    std::function<float(PhysicsScene&, GameObject& gate, GameObject& holder)> apply;
    // Decides which half of the test applies: a trigger must report the ball and let it pass, a
    // solid gate must turn it back.
    bool trigger = false;
};

class StaticColliderChangedAfterSteps : public ::testing::TestWithParam<Change> {};

TEST_P(StaticColliderChangedAfterSteps, MeetsTheBallWhereItNowIs) {
    PhysicsScene s;
    // The holder stays at the origin until a case moves it, so the gate's local and world places
    // agree at first.
    GameObject& holder = s.world.createObject("holder");
    // Out of the ball's way: a 0.4 x 2 box three units above its line.
    GameObject& gate = s.wall("gate", {3.0f, 3.0f}, {0.4f, 2.0f}, &holder);
    auto& box = *gate.getComponent<BoxCollider2D>();
    box.setTrigger(GetParam().trigger);
    auto& log = gate.addComponent<ContactLog>();
    GameObject& ball = s.ball("ball", {0.0f, 0.0f}, {5.0f, 0.0f}, kBallRadius);

    // These steps make the gate known to the physics before it changes; the ball is at x = 0.2
    // when the change is made.
    s.run(2);
    const float face = GetParam().apply(s, gate, holder);
    s.run(60);  // 5 units a second: every face below x = 4.2 is reached

    if (GetParam().trigger) {
        EXPECT_EQ(log.triggers, std::vector<std::string>{"ball"});
        EXPECT_TRUE(log.contacts.empty());
        // For a trigger the face is the far one, so being beyond it means the ball went all the
        // way through.
        EXPECT_GT(positionOf(ball).x, face) << "a trigger stops nothing";
        return;
    }
    ASSERT_EQ(log.contacts.size(), 1u);
    ASSERT_FALSE(log.contacts[0].points.empty());
    EXPECT_NEAR(log.contacts[0].points[0].x, face, 0.02f);
    EXPECT_NEAR(log.contacts[0].points[0].y, 0.0f, 0.02f);
    // The direction of the normal is left open; what matters is that it lies along x, as for a hit
    // on an upright face.
    EXPECT_NEAR(std::abs(log.contacts[0].normal.x), 1.0f, 1e-5f);
    EXPECT_LT(bodyOf(ball).velocity().x, -4.9f) << "bounced back";
    EXPECT_LT(positionOf(ball).x, face);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, StaticColliderChangedAfterSteps,
    ::testing::Values(Change{"moved",
                             [](PhysicsScene&, GameObject& gate, GameObject&) {
                                 gate.transform().setPosition({3.0f, 0.0f, 0.0f});
                                 // The left face is half the width before the centre: 3 - 0.4 / 2
                                 // = 2.8.
                                 return 2.8f;
                             }},
                      Change{"moved_with_its_parent",
                             [](PhysicsScene&, GameObject&, GameObject& holder) {
                                 holder.transform().setPosition({-1.0f, -3.0f, 0.0f});
                                 // The gate is carried from (3, 3) to (2, 0), so its left face is
                                 // at 2 - 0.2 = 1.8. The gate's own transform is not touched,
                                 // which makes the parent's move the one thing the physics can
                                 // notice.
                                 return 1.8f;
                             }},
                      Change{"turned_about_its_offset",
                             [](PhysicsScene&, GameObject& gate, GameObject&) {
                                 // The shape sits three units above the object: a quarter
                                 // turn clockwise lays it across the ball's line, three
                                 // units to the right.
                                 gate.transform().setPosition({0.5f, 0.0f, 0.0f});
                                 // No step runs between these changes. After the move alone the
                                 // box would lie over the ball, spanning x 0.3 to 0.7 on its line.
                                 gate.getComponent<BoxCollider2D>()->setOffset({0.0f, 3.0f});
                                 gate.transform().setRotation(
                                     glm::angleAxis(glm::radians(-90.0f), Vec3(0.0f, 0.0f, 1.0f)));
                                 // The offset (0, 3) turns into (3, 0), which puts the centre at x
                                 // = 3.5. The side of length 2 now lies along x, so the near face
                                 // is half of it to the left, at 2.5.
                                 return 3.5f - 1.0f;
                             }},
                      Change{"stretched",
                             [](PhysicsScene&, GameObject& gate, GameObject&) {
                                 // Centred on y = 3, a height of 7 reaches from -0.5 to 6.5 and so
                                 // across the ball's line; the width and the face stay as they
                                 // were.
                                 gate.getComponent<BoxCollider2D>()->setSize({0.4f, 7.0f});
                                 return 2.8f;
                             }},
                      Change{"scaled",
                             [](PhysicsScene&, GameObject& gate, GameObject&) {
                                 // The height becomes 2 * 4 = 8, reaching from y = -1 to 7, and an
                                 // x scale of 1 keeps the face at 2.8.
                                 gate.transform().setLocalScale({1.0f, 4.0f, 1.0f});
                                 return 2.8f;
                             }},
                      Change{"trigger_moved",
                             [](PhysicsScene&, GameObject& gate, GameObject&) {
                                 gate.transform().setPosition({3.0f, 0.0f, 0.0f});
                                 // The far face, 3 + 0.2, because the ball is expected to pass
                                 // through.
                                 return 3.2f;
                             },
                             true}),
    [](const auto& info) { return std::string(info.param.name); });

// A standing collider put over a ball meets it in the very next step, not
// one step later: the change sends the world looking for new contacts at
// once. (The ball's centre ends up inside the box, where the sweep that
// catches fast balls finds nothing.)
TEST(StaticCollider, PutOverABallItMeetsItInTheVeryNextStep) {
    struct Case {
        const char* name;
        bool trigger;
        std::function<void(GameObject& gate)> apply;
    };
    // The box then covers x -0.1 to 0.3 and y -1 to 1, around the ball, which has drifted to about
    // x = 0.03.
    auto moveOver = [](GameObject& g) { g.transform().setPosition({0.1f, 0.0f, 0.0f}); };
    // The box stays centred on y = 3 and grows down to y = -0.5, past the ball's line.
    auto stretchOver = [](GameObject& g) {
        g.getComponent<BoxCollider2D>()->setSize({0.4f, 7.0f});
    };
    const Case cases[] = {
        {"moved", false, moveOver},
        {"stretched", false, stretchOver},
        {"trigger_moved", true, moveOver},
        {"trigger_stretched", true, stretchOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        // Three units above the ball, which drifts slowly to the right.
        GameObject& gate = s.wall("gate", {0.1f, 3.0f}, {0.4f, 2.0f});
        gate.getComponent<BoxCollider2D>()->setTrigger(c.trigger);
        auto& log = gate.addComponent<ContactLog>();
        s.ball("ball", {0.0f, 0.0f}, {0.5f, 0.0f}, kBallRadius);
        s.run(3);
        c.apply(gate);
        // A single step, so a contact found one step late fails the checks.
        s.run(1);
        // The entry must land in the list that fits the collider's kind, and the other list must
        // stay empty.
        EXPECT_EQ(log.contacts.size(), c.trigger ? 0u : 1u);
        EXPECT_EQ(log.triggers.size(), c.trigger ? 1u : 0u);
    }
}

TEST(StaticCollider, ABoxRestingOnAFloorThatCodeNudgesIsNotReportedAgain) {
    PhysicsScene s;
    s.physics.setGravity({0.0f, -9.81f});
    GameObject& floor = s.wall("floor", {0.0f, -1.0f}, {4.0f, 0.5f});
    GameObject& box = s.world.createObject("box");
    box.transform().setPosition({0.0f, 0.0f, 0.0f});
    box.addComponent<RigidBody2D>();
    box.addComponent<BoxCollider2D>(Vec2(0.4f));
    auto& log = box.addComponent<ContactLog>();
    // The 150 steps are three seconds, and the landing must count as one contact however long the
    // box then lies there.
    s.run(150);  // landed and fallen asleep
    ASSERT_EQ(log.contacts.size(), 1u);
    const float resting = positionOf(box).y;
    EXPECT_NEAR(resting, -0.75f + 0.2f, 0.02f);

    // A nudge keeps the touch going; the floor pulled away lets the box fall.
    floor.transform().setPosition({0.5f, -1.0f, 0.0f});
    // The floor now spans x -1.5 to 2.5 and is still under the box at x = 0, so the touch never
    // ends and no second contact may be noted.
    s.run(50);
    EXPECT_EQ(log.contacts.size(), 1u);
    EXPECT_NEAR(positionOf(box).y, resting, 0.02f);
    floor.transform().setPosition({10.0f, -1.0f, 0.0f});
    s.run(50);
    // Free fall for 50 steps covers about 5 units. A box left asleep after its floor had gone
    // would stay at its resting height.
    EXPECT_LT(positionOf(box).y, resting - 1.0f);
}

// Disabled and Deactivated keep the gate and its log alive; Removed destroys both, so the test may
// not use its pointers to them until it has built a new gate.
enum class Away { Disabled, Deactivated, Removed };

struct Absence {
    const char* name;
    Away how;
};

class StaticColliderTakenOut : public ::testing::TestWithParam<Absence> {};

TEST_P(StaticColliderTakenOut, LetsTheBallThroughAndMeetsItAgainWhenBack) {
    PhysicsScene s;
    // The gate fills the inner height of 2, so the ball cannot get round it. The side walls stand
    // at x = -4 and 4 and send the ball back towards the gate.
    s.closedBox({8.0f, 2.0f});
    auto gateAt = [&] { return &s.wall("gate", {2.0f, 0.0f}, {0.4f, 2.0f}); };
    GameObject* gate = gateAt();
    auto* log = &gate->addComponent<ContactLog>();
    GameObject& ball = s.ball("ball", {0.0f, 0.0f}, {5.0f, 0.0f}, kBallRadius);
    // In 0.6 s the ball travels 3 units: 1.65 to the gate, where its edge meets the face at 1.8,
    // and the rest back, which leaves time for one hit.
    s.run(30);
    ASSERT_EQ(log->contacts.size(), 1u);

    switch (GetParam().how) {
        case Away::Disabled:
            gate->getComponent<BoxCollider2D>()->setEnabled(false);
            break;
        case Away::Deactivated:
            gate->setActive(false);
            break;
        case Away::Removed:
            // The removal takes effect at the end of the next frame, which the loop below runs;
            // from then on gate and log point to destroyed objects.
            s.world.remove(*gate);
            break;
    }
    float furthest = 0.0f;
    for (int i = 0; i < 160; ++i) {
        s.run(1);
        // The greatest x is kept step by step because the ball bounces off the right wall and is
        // on its way back when the loop ends. The 160 steps make 16 units, enough to reach the
        // left wall and then the right one.
        furthest = std::max(furthest, positionOf(ball).x);
    }
    EXPECT_GT(furthest, 3.0f) << "passed where the gate stood";
    // The log went with the removed gate, so it can be read in the other two cases only.
    if (GetParam().how != Away::Removed) {
        EXPECT_EQ(log->contacts.size(), 1u);
    }

    // Placed and launched afresh, so the second approach runs like the first whatever the ball did
    // in between.
    ball.transform().setPosition({0.0f, 0.0f, 0.0f});
    bodyOf(ball).setVelocity({5.0f, 0.0f});
    switch (GetParam().how) {
        case Away::Disabled:
            gate->getComponent<BoxCollider2D>()->setEnabled(true);
            break;
        case Away::Deactivated:
            gate->setActive(true);
            break;
        case Away::Removed:
            gate = gateAt();
            log = &gate->addComponent<ContactLog>();
            break;
    }
    s.run(30);
    // A gate that was kept adds a second entry to its old log, while a rebuilt one starts with an
    // empty log.
    EXPECT_EQ(log->contacts.size(), GetParam().how == Away::Removed ? 1u : 2u);
    EXPECT_LT(positionOf(ball).x, 1.85f);
    // Four walls, the gate and the ball: static colliders count as bodies too, and a gate left
    // behind or added twice would change the number.
    EXPECT_EQ(s.physics.bodyCount(), 6);
}

INSTANTIATE_TEST_SUITE_P(Ways, StaticColliderTakenOut,
                         ::testing::Values(Absence{"collider_disabled", Away::Disabled},
                                           Absence{"object_deactivated", Away::Deactivated},
                                           Absence{"object_removed", Away::Removed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StaticCollider, GivenABodyLaterItFallsAndStillLands) {
    PhysicsScene s;
    s.physics.setGravity({0.0f, -9.81f});
    s.wall("floor", {0.0f, -2.0f}, {4.0f, 0.5f});
    GameObject& crate = s.wall("crate", {0.0f, 0.0f}, {0.4f, 0.4f});
    s.run(10);
    // Without a RigidBody2D the crate is static, so ten steps of gravity leave it exactly in
    // place.
    EXPECT_EQ(positionOf(crate), Vec2(0.0f));

    crate.addComponent<RigidBody2D>();
    s.run(100);
    const float landed = positionOf(crate).y;
    // The floor's top is at -2 + 0.25 = -1.75 and the crate's centre rests half its height above
    // it, at -1.55.
    EXPECT_NEAR(landed, -1.75f + 0.2f, 0.02f);
    // Without its body it stands where it came to rest and still holds others.
    crate.getComponent<RigidBody2D>()->setEnabled(false);
    GameObject& box = s.world.createObject("box");
    box.transform().setPosition({0.0f, 1.0f, 0.0f});
    box.addComponent<RigidBody2D>();
    box.addComponent<BoxCollider2D>(Vec2(0.2f));
    s.run(100);
    // Exact equality holds because a static crate is not pushed even slightly by the box that
    // lands on it.
    EXPECT_EQ(positionOf(crate).y, landed);
    EXPECT_NEAR(positionOf(box).y, landed + 0.2f + 0.1f, 0.02f);
}

TEST(StaticCollider, ASceneLeftAndEnteredAgainCollidesAsTheFirstTime) {
    PhysicsScene s;
    s.world.scenes().add("Court", [&](World&) {
        GameObject& wall = s.wall("wall", {2.0f, 0.0f}, {0.4f, 2.0f});
        wall.addComponent<ContactLog>();
        s.ball("ball", {0.0f, 0.0f}, {5.0f, 0.0f}, kBallRadius);
    });
    s.world.scenes().add("Elsewhere", [](World& w) { w.createObject("nothing"); });

    // The middle scene must leave no bodies of the first one behind, and the second visit must
    // give the same single contact as the first.
    for (const char* scene : {"Court", "Elsewhere", "Court"}) {
        ASSERT_TRUE(s.world.loadSceneNow(scene));
        s.run(40);
        if (std::string(scene) == "Elsewhere") {
            EXPECT_EQ(s.physics.bodyCount(), 0);
            continue;
        }
        EXPECT_EQ(s.physics.bodyCount(), 2);
        // Looked up by name after each load, because loading builds new objects and pointers from
        // an earlier visit would be stale.
        GameObject* wall = s.world.findActiveByName("wall");
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->getComponent<ContactLog>()->contacts.size(), 1u) << scene;
        EXPECT_LT(positionOf(*s.world.findActiveByName("ball")).x, 1.85f);
    }
}

}  // namespace
