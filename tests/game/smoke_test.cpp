/*
 * Plays a started level for 120 frames after the launch and prints the bricks, the paddle and,
 * every ten frames, the ball, without expecting any value.
 */
#include "game_fixture.h"

using namespace testing_game;

TEST_F(GameScene, Smoke) {
    start();
    std::cout << "bricks " << bricks().RemainingBricks.size() << "\n";
    const auto p = paddle().transform().position();
    std::cout << "paddle " << p.x << " " << p.y << "\n";
    launch();
    for (int i = 0; i < 12; ++i) {
        frames(10);
        const auto b = ball().transform().position();
        std::cout << "ball " << b.x << " " << b.y << " v " << bodyOf(ball()).velocity().y << " hit "
                  << game::Brick::bricksHit << "\n";
    }
}
