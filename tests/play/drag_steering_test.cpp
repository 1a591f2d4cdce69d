// Drag steering: the paddle's centre follows the steering finger between the
// walls, and a pad's stick steers it by how far it is pushed.

#include <cmath>

#include "app/scenes/menu/controls_choice.h"
#include "platform/render/camera.h"
#include "tests/game/game_fixture.h"
#include "tests/support/temp_folder.h"

using namespace testing_game;
using platform::TouchPhase;
using platform::Vec2;

namespace {

class DragScene : public GameScene {
  protected:
    void SetUp() override {
        GameScene::SetUp();
        start("1\n--\n");
        paddle().steering = play::Paddle::Steering::Drag;
        launch();  // the ball leaves, so that it cannot hold the paddle back
        seconds(0.3);
    }
    float x() { return paddle().transform().position().x; }
    // The screen x over world x at the paddle's height.
    float screenX(float worldX) {
        return paddle().view->worldToScreen({worldX, paddle().transform().position().y, 0.0f}).x;
    }
    // The finger goes down or moves over world x, and the frame runs; then
    // the next physics step.
    void finger(TouchPhase phase, float worldX, int id = 1) {
        input->injectTouch(id, phase, {screenX(worldX), 300.0f});
        frames(1);
        untilPhysicsStep();
    }
    float halfWidth() { return paddle().paddleWidth * 0.5f; }
};

}  // namespace

TEST_F(DragScene, TheCentreFollowsTheFingerByTheNextPhysicsStep) {
    finger(TouchPhase::Began, 1.5f);
    EXPECT_NEAR(x(), 1.5f, 0.01f);
    for (const float to : {1.2f, 0.4f, -0.7f, -1.9f, 0.0f}) {
        SCOPED_TRACE(to);
        finger(TouchPhase::Moved, to);
        EXPECT_NEAR(x(), to, 0.01f);
    }
    // Held still, it stays; lifted, it stops where it is.
    frames(10);
    EXPECT_NEAR(x(), 0.0f, 0.01f);
    finger(TouchPhase::Moved, 1.0f);
    input->injectTouch(1, TouchPhase::Ended, {screenX(1.0f), 300.0f});
    frames(1);
    EXPECT_EQ(paddle().rb->velocity(), Vec2(0.0f, 0.0f));
    const float stopped = x();
    frames(20);
    EXPECT_EQ(x(), stopped);
}

TEST_F(DragScene, TheFingerBeyondAWallLeavesThePaddleAgainstIt) {
    const float y = paddle().transform().position().y;
    const float width = static_cast<float>(world->screen().width);
    struct Case {
        float screenX;
        float expected;
    };
    const Case cases[] = {{0.0f, paddle().fieldLeft + halfWidth()},
                          {width, paddle().fieldRight - halfWidth()},
                          {width * 0.02f, paddle().fieldLeft + halfWidth()}};
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenX);
        input->injectTouch(id, TouchPhase::Began, {c.screenX, 300.0f});
        seconds(0.2);
        // Against the wall: its collision skin keeps it a hair away.
        EXPECT_NEAR(x(), c.expected, 0.02f);
        EXPECT_NEAR(paddle().transform().position().y, y, 1e-5f);
        input->injectTouch(id++, TouchPhase::Ended, {c.screenX, 300.0f});
        frames(1);
    }
}

TEST_F(DragScene, TheSecondThumbTakesOverWhereItIs) {
    finger(TouchPhase::Began, 1.0f, 1);
    finger(TouchPhase::Began, -1.0f, 2);
    EXPECT_NEAR(x(), -1.0f, 0.01f);
    input->injectTouch(2, TouchPhase::Ended, {screenX(-1.0f), 300.0f});
    frames(1);
    untilPhysicsStep();
    EXPECT_NEAR(x(), 1.0f, 0.01f);
}

TEST_F(DragScene, ABallStillBouncesOffADraggedPaddle) {
    finger(TouchPhase::Began, -1.0f);
    play::Ball& b = movingBall({-1.3f, -3.5f}, {0.0f, -5.0f});
    for (int i = 0; i < 30; ++i) finger(TouchPhase::Moved, -1.0f + 0.01f * static_cast<float>(i));
    // It struck left of the centre: up and to the left, by the bounce rule.
    EXPECT_GT(bodyOf(b).velocity().y, 0.0f);
    EXPECT_LT(bodyOf(b).velocity().x, 0.0f);
}

TEST_F(DragScene, TheStickSetsTheSpeedByHowFarItIsPushed) {
    const float speed = paddle().movespeed;
    struct Case {
        float stick;
        float velocity;
    };
    const Case cases[] = {
        {0.4f, 0.4f * speed}, {-0.9f, -0.9f * speed}, {0.1f, 0.0f}, {1.0f, speed}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick);
        input->injectPadAxis(platform::PadAxis::LeftX, c.stick);
        frames(1);
        EXPECT_NEAR(paddle().rb->velocity().x, c.velocity, 1e-4f);
    }
}

TEST_F(GameScene, InHalvesModeTheStickSteersAsTheArrowKeys) {
    start("1\n--\n");
    const float speed = paddle().movespeed;
    const auto stick = [&](float v) {
        input->injectPadAxis(platform::PadAxis::LeftX, v);
        frames(1);
        return paddle().rb->velocity().x;
    };
    EXPECT_EQ(stick(0.4f), 0.0f);
    EXPECT_EQ(stick(0.6f), speed);
    EXPECT_EQ(stick(0.35f), speed);  // not back within the release zone yet
    EXPECT_EQ(stick(0.2f), 0.0f);
    EXPECT_EQ(stick(-1.0f), -speed);
    EXPECT_EQ(stick(0.0f), 0.0f);
}

TEST_F(GameScene, TheControlsChoiceSurvivesARestartAndReachesALiveGame) {
    TempFolder tmp;
    storeFile = tmp.path / "settings.db";
    const auto restart = [&] {
        world.reset();
        game::resetStaticState();
        start("1\n--\n");
    };
    start("1\n--\n");
    EXPECT_EQ(paddle().steering, play::Paddle::Steering::Halves);
    app::setDragControls(*world, true);
    EXPECT_EQ(paddle().steering, play::Paddle::Steering::Drag);
    restart();
    EXPECT_EQ(paddle().steering, play::Paddle::Steering::Drag);
    app::setDragControls(*world, false);
    restart();
    EXPECT_EQ(paddle().steering, play::Paddle::Steering::Halves);
}
