#pragma once
// Keeps every ball of the game: the resting ball on the paddle until the
// player's first press, extra balls of the multi-ball power-up, and the reset
// after a lost life or a cleared level.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/core/template.h"

namespace platform {
class RigidBody2D;
}

namespace game {
class GameManager;
}

namespace play {

class Ball;
class Paddle;

class BallsManager : public platform::Component, public platform::Singleton<BallsManager> {
  public:
    // --- Design names: kept as the game's design spells them ---
    // Copied for every new ball; its rigid body starts kinematic.
    platform::Template ballTemplate;
    // Every ball in play or resting on the paddle, in order of creation;
    // changed only by the spawns, the reset and remove().
    const std::vector<platform::Ref<Ball>>& Balls = balls_;
    // Vertical force of every launch, spawn and paddle bounce push.
    float initBallSpeed = 250.0f;

    // Adds `count` balls at `position`, each pushed straight up.
    void SpawnBalls(platform::Vec3 position, int count, bool isLightningBall);
    // Adds `count` balls where `source` is, in its lightning mode, fanned out
    // around its direction (straight up for a resting ball) so that every new
    // ball flies its own way: the multi-ball power-up.
    void SpawnBallsFrom(const Ball& source, int count);
    // Removes every live ball and places a new one resting on the paddle.
    void ResetBalls();
    // --- end of design names ---

    // The game's referee (whether the game started) and the paddle the
    // resting ball rides on; wired by the scene.
    platform::Ref<game::GameManager> referee;
    platform::Ref<Paddle> paddle;

    // Takes a ball out of Balls (it stays in the scene).
    void remove(const Ball& ball);

    // Distance of the resting ball above the paddle's position.
    static constexpr float kRestHeight = 0.27f;
    // Below this speed (world units per second) a ball counts as standing still.
    static constexpr float kMovingSpeed = 0.05f;
    // Degrees between the directions of neighbouring balls of one multi-ball spawn.
    static constexpr float kSpreadDegrees = 40.0f;

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    void InitBall();

    platform::Ref<Ball> initialBall;
    platform::Ref<platform::RigidBody2D> initBallRb;
    // --- end of design names ---

    // A new ball from the template at `position`.
    Ball& copyBall(platform::Vec3 position);

    std::vector<platform::Ref<Ball>> balls_;
};

}  // namespace play
