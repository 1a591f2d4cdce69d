#pragma once
// Attract mode: the game plays itself through the same input a player gives.
// It taps to launch, holds virtual touches on the left or right half of the
// screen to steer the paddle under the falling ball (aiming a little off
// centre so the ball leaves at an angle), goes for falling power-ups other
// than the narrowing one when no ball needs catching, and presses a panel's
// restart button when the game is over or won. It never moves the paddle
// itself.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class Button;
class Input;
}  // namespace platform

namespace play {
class Collectable;
}

namespace app {

class Autoplay : public platform::Component {
  public:
    // Buttons pressed (on their panel) when a game ends.
    std::vector<platform::Ref<platform::Button>> restartButtons;
    // Seconds the ball rests on the paddle before the tap that launches it.
    float launchDelay = 0.6f;
    // Seconds a panel shows before its button is pressed.
    float restartDelay = 1.5f;
    // Seconds without a broken brick after which every ball is struck well off
    // centre, so that no ball stays in a loop that hits nothing.
    float stallSeconds = 6.0f;

  protected:
    void onUpdate() override;
    // Lifts whatever it holds, so that the next scene starts with no touch down.
    void onDisable() override;

  private:
    enum class Side { None, Left, Right };
    // Later than anything can arrive.
    static constexpr float kNever = 1e9f;
    // When (seconds from now) and where something reaches the paddle's line.
    struct Arrival {
        float t = kNever;
        float x = 0.0f;
    };
    struct BallsAhead {
        // The ball that reaches the paddle's line first.
        Arrival fall;
        // Where a ball that is not coming down is, if there is one.
        bool rising = false;
        float risingX = 0.0f;
    };

    bool pressShownButton(platform::Input& input);
    void launchWhenResting(platform::Input& input);
    // Where the paddle should go, if anywhere.
    bool chooseTarget(float& targetX);
    [[nodiscard]] BallsAhead ballsAhead(float lineY) const;
    // Picks the aim for a ball that has just begun to fall towards `landX`.
    void aimNewFall(float landX, float lineY, float halfWidth);
    // The falling power-up worth catching (any but a narrowing one) that
    // reaches the paddle's line first.
    Arrival nearestPowerUp(float lineY, float paddleWidth);
    // Where on the paddle (in half-widths from the centre) a ball landing at
    // `landX` should strike to fly at a standing brick.
    float aimAtABrick(float landX, float lineY, float halfWidth);
    void steerTowards(platform::Input& input, float targetX);
    void watchForStall();
    void hold(platform::Input& input, Side side);

    Side held_ = Side::None;
    int touchId_ = 1000;
    // Frames left before a new touch may begin (a lifted touch must be seen first).
    int liftFrames_ = 0;
    float restingFor_ = 0.0f;
    float panelFor_ = 0.0f;
    bool pointerDown_ = false;
    platform::Vec2 pointerAt_{0.0f};
    bool tapDown_ = false;
    // Off-centre aim for the ball now coming down, in paddle half-widths.
    float aim_ = 0.0f;
    bool ballWasFalling_ = false;
    float sinceLastBreak_ = 0.0f;
    int bricksHitSeen_ = -1;
    // Falling power-ups, looked for every few frames (they fall slowly).
    std::vector<platform::Ref<play::Collectable>> powerUps_;
    int framesToRescan_ = 0;
};

}  // namespace app
