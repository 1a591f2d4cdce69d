// The paddle: touch steering, the bounce rule, the width animation and the gun.

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tests/game/game_fixture.h"

using namespace testing_game;
using platform::TouchPhase;
using platform::Vec2;

namespace {

class PaddleScene : public GameScene {
  protected:
    void SetUp() override {
        GameScene::SetUp();
        start("1\n--\n");
    }
    float half() const { return static_cast<float>(world->screen().width / 2); }
    Vec2 velocity() { return paddle().rb->velocity(); }
    void touch(int id, TouchPhase phase, float x) {
        input->injectTouch(id, phase, {x, 400.0f});
        frames(1);
    }
};

}  // namespace

TEST_F(PaddleScene, ATouchOnAHalfSendsThePaddleThatWayUntilItIsLifted) {
    const float speed = paddle().movespeed;
    touch(1, TouchPhase::Began, half() - 1.0f);
    EXPECT_EQ(velocity(), Vec2(-speed, 0.0f));
    touch(1, TouchPhase::Moved, half() + 300.0f);  // sliding does not steer
    EXPECT_EQ(velocity(), Vec2(-speed, 0.0f));
    touch(1, TouchPhase::Ended, half() + 300.0f);
    EXPECT_EQ(velocity(), Vec2(0.0f, 0.0f));
    touch(2, TouchPhase::Began, half() + 1.0f);
    EXPECT_EQ(velocity(), Vec2(speed, 0.0f));
    touch(2, TouchPhase::Cancelled, half() + 1.0f);  // a cancelled touch leaves it moving
    EXPECT_EQ(velocity(), Vec2(speed, 0.0f));
    touch(3, TouchPhase::Began, half());  // the middle column steers neither way
    EXPECT_EQ(velocity(), Vec2(speed, 0.0f));
}

// Hold Right, press Left, let Right go: the paddle goes left throughout, and
// stops only when no steering key is held.
TEST_F(PaddleScene, TheSteeringKeyPressedLastSteersAndHandsOverOnRelease) {
    const float speed = paddle().movespeed;
    const auto key = [&](platform::Key k, bool down) {
        input->injectKey(k, down);
        frames(1);
    };
    key(platform::Key::Right, true);
    EXPECT_EQ(velocity().x, speed);
    key(platform::Key::Left, true);
    EXPECT_EQ(velocity().x, -speed);
    key(platform::Key::Right, false);
    EXPECT_EQ(velocity().x, -speed);
    frames(5);
    EXPECT_EQ(velocity().x, -speed);
    key(platform::Key::D, true);
    key(platform::Key::D, false);
    EXPECT_EQ(velocity().x, -speed);  // handed back to Left, still held
    key(platform::Key::Left, false);
    EXPECT_EQ(velocity().x, 0.0f);
}

// Two thumbs: the finger put down last steers, and when it lifts the one put
// down last among those still down takes over, by the half it stands on then.
struct Finger {
    int id;
    TouchPhase phase;
    int side;    // -1: near the left edge, 1: near the right edge
    int expect;  // the paddle's direction after this frame
};
struct HandOverCase {
    const char* name;
    std::vector<Finger> fingers;
};

class HandOver : public PaddleScene, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOver, TheFingerPutDownLastSteers) {
    const float speed = paddle().movespeed;
    const float width = static_cast<float>(world->screen().width);
    int frame = 0;
    for (const Finger& f : GetParam().fingers) {
        touch(f.id, f.phase, f.side < 0 ? 10.0f : width - 10.0f);
        EXPECT_EQ(velocity(), Vec2(static_cast<float>(f.expect) * speed, 0.0f)) << "step " << frame;
        ++frame;
    }
}

constexpr int L = -1, R = 1;
constexpr TouchPhase Down = TouchPhase::Began, Up = TouchPhase::Ended, Move = TouchPhase::Moved,
                     Cancel = TouchPhase::Cancelled;

INSTANTIATE_TEST_SUITE_P(
    Orders, HandOver,
    ::testing::Values(
        // Right thumb held, left added, right lifted: the left one steers on.
        HandOverCase{"RightLeftLiftRight",
                     {{1, Down, R, R}, {2, Down, L, L}, {1, Up, R, L}, {2, Up, L, 0}}},
        HandOverCase{"RightLeftLiftLeft",
                     {{1, Down, R, R}, {2, Down, L, L}, {2, Up, L, R}, {1, Up, R, 0}}},
        HandOverCase{"ThreeFingersLiftedNewestFirst",
                     {{1, Down, R, R},
                      {2, Down, L, L},
                      {3, Down, R, R},
                      {3, Up, R, L},
                      {2, Up, L, R},
                      {1, Up, R, 0}}},
        HandOverCase{"ThreeFingersLiftedOldestFirst",
                     {{1, Down, L, L},
                      {2, Down, R, R},
                      {3, Down, L, L},
                      {1, Up, L, L},
                      {3, Up, L, R},
                      {2, Up, R, 0}}},
        // A finger that slid while another steered takes over by where it is now.
        HandOverCase{
            "SlidThenHandedOver",
            {{1, Down, L, L}, {2, Down, L, L}, {1, Move, R, L}, {2, Up, L, R}, {1, Up, R, 0}}},
        // A cancelled finger hands over like a lifted one; the last one
        // cancelled leaves the paddle moving.
        HandOverCase{"CancelledHandsOver",
                     {{1, Down, R, R}, {2, Down, L, L}, {2, Cancel, L, R}, {1, Cancel, R, R}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaddleScene, TheWallsStopThePaddleAndItStaysOnItsLine) {
    const float y = paddle().transform().position().y;
    touch(1, TouchPhase::Began, 10.0f);
    seconds(2.0);
    const float x = paddle().transform().position().x;
    const auto* wall = world->findActiveByName("LeftWall");
    const float inner = wall->transform().position().x + 0.25f;
    EXPECT_NEAR(x - paddle().paddleWidth * 0.5f, inner, 0.05f);
    EXPECT_NEAR(paddle().transform().position().y, y, 1e-5f);
}

TEST_F(PaddleScene, TheContactPointAloneSetsTheBounce) {
    struct Case {
        float offset;  // contact point relative to the centre
        Vec2 push;
    };
    const Case cases[] = {{0.0f, {0.0f, 250.0f}},
                          {0.5f, {100.0f, 250.0f}},
                          {-1.0f, {-200.0f, 250.0f}},
                          {1.25f, {250.0f, 250.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        play::Ball& b = movingBall({0.0f, 0.0f}, {-3.0f, -4.0f});  // any incoming motion
        const float centre = paddle().transform().position().x;
        platform::injectContact(paddle(),
                                contactWith(b.gameObject(), {Vec2{centre + c.offset, -4.6f}}));
        EXPECT_EQ(bodyOf(b).velocity(), Vec2(0.0f, 0.0f));
        EXPECT_TRUE(paddle().pinSFX->isPlaying());
        untilPhysicsStep();
        // Velocity changes by force * 0.02 s / mass 1.
        EXPECT_NEAR(bodyOf(b).velocity().x, c.push.x * 0.02f, 1e-3f);
        EXPECT_NEAR(bodyOf(b).velocity().y, c.push.y * 0.02f, kGravityDrift);
        paddle().pinSFX->stop();
        world->remove(b.gameObject());
        frames(1);
    }
}

TEST_F(PaddleScene, NothingButABallIsBounced) {
    platform::GameObject& other = world->createObject("Crate");
    auto& body = other.addComponent<platform::RigidBody2D>();
    body.setGravityScale(0.0f);
    frames(1);
    platform::injectContact(paddle(), contactWith(other, {Vec2{0.3f, -4.6f}}));
    untilPhysicsStep();
    EXPECT_EQ(body.velocity(), Vec2(0.0f, 0.0f));
    EXPECT_FALSE(paddle().pinSFX->isPlaying());
}

TEST_F(PaddleScene, ABallStrikingOffCentreLeavesToThatSide) {
    // Physics end to end: a ball falling onto the left half leaves to the left.
    launch();
    const float centre = paddle().transform().position().x;
    play::Ball& b = movingBall({centre - 0.6f, -3.5f}, {0.8f, -5.0f});
    seconds(0.5);
    EXPECT_GT(bodyOf(b).velocity().y, 0.0f);
    EXPECT_LT(bodyOf(b).velocity().x, 0.0f);
}

TEST_F(PaddleScene, GrowingFromTwoToTwoAndAHalfTakesSixteenSteps) {
    auto* sprite = paddle().gameObject().getComponent<platform::Sprite>();
    auto* box = paddle().gameObject().getComponent<platform::BoxCollider2D>();
    paddle().StartWidthAnimation(2.5f);
    int steps = 1;  // the first step runs as it starts
    while (paddle().PaddleTransform && steps < 100) {
        frames(1);
        if (paddle().PaddleTransform) ++steps;
    }
    EXPECT_EQ(steps, 16);
    EXPECT_NEAR(sprite->size.x, 2.5333f, 1e-4f);
    EXPECT_EQ(sprite->size.y, paddle().paddleHeight);
    EXPECT_EQ(box->size(), sprite->size);

    // Ten seconds after it began, the paddle goes back to its default width.
    seconds(10.0 - 16 * kFrame + 0.5);
    EXPECT_NEAR(sprite->size.x, 2.0f, 2.0f * kFrame + 1e-4f);
    EXPECT_FALSE(paddle().PaddleTransform);
}

TEST_F(PaddleScene, TheDefaultWidthEndsAtOnceAndSchedulesNoFurtherReturn) {
    auto* sprite = paddle().gameObject().getComponent<platform::Sprite>();
    paddle().StartWidthAnimation(2.0f);
    EXPECT_FALSE(paddle().PaddleTransform);
    EXPECT_EQ(sprite->size.x, 2.0f);
    EXPECT_EQ(paddle().runningSequences(), 0);
}

TEST_F(PaddleScene, TheGunFiresEveryHalfSecondForTenSeconds) {
    platform::log::Capture log;
    auto countBullets = [&] {
        int n = 0;
        for (auto* o : world->findActiveWithTag("")) n += o->name() == "Bullet";
        return n;
    };
    paddle().StartShooting();
    EXPECT_TRUE(paddle().PaddleIsShooting);
    EXPECT_EQ(countBullets(), 2);  // the first volley leaves at once
    EXPECT_TRUE(paddle().leftMuzzle->activeSelf());
    EXPECT_TRUE(paddle().shootSFX->isPlaying());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Shoot at "), std::string::npos);

    seconds(4.0);
    paddle().StartShooting();  // ignored while running
    seconds(6.2);
    EXPECT_FALSE(paddle().PaddleIsShooting);
    EXPECT_FALSE(paddle().leftMuzzle->activeSelf());
    EXPECT_FALSE(paddle().rightMuzzle->activeSelf());
    int volleys = 0;
    for (const auto& line : log.lines()) volleys += line.find("Shoot at ") != std::string::npos;
    // At 60 frames a second a volley leaves every 31 frames: 0.5 s is not a whole number of frames.
    EXPECT_EQ(volleys, 20);
}

TEST_F(PaddleScene, BulletsRiseAndGoAtTheirFirstContact) {
    paddle().StartShooting();
    seconds(0.1);
    std::vector<platform::ObjectRef> bullets;
    for (auto* o : world->findActiveWithTag(""))
        if (o->name() == "Bullet") bullets.emplace_back(o);
    ASSERT_EQ(bullets.size(), 2u);
    const auto* body = bullets[0]->getComponent<platform::RigidBody2D>();
    EXPECT_NEAR(body->velocity().y, 9.0f, 1e-3f);  // 450 for one step
    // Up to the top wall (the one brick stands elsewhere) and gone.
    seconds(0.6);
    EXPECT_TRUE(bullets[0] && bullets[1]);
    seconds(0.4);
    EXPECT_FALSE(bullets[0] || bullets[1]);
}
