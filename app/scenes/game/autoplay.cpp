/*
 * Plays the game by injecting touches and pointer presses into the input module. Each frame a
 * shown end-panel button comes first and holds up the rest; otherwise a resting ball is launched
 * by a tap, and the paddle is steered to a target chosen from the balls and power-ups. Presses and
 * lifts fall in separate frames, so their state is kept between updates. The stall timer must run
 * before the target is chosen, because the aim depends on it.
 */
#include "app/scenes/game/autoplay.h"

#include <cmath>

#include "app/scenes/game/game_layout.h"
#include "game/brick.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "play/ball.h"
#include "play/balls_manager.h"
#include "play/collectable.h"
#include "play/paddle.h"

namespace app {
namespace {

constexpr int kTapTouchId = 999;
// Close enough to the target to let go (the paddle runs on for a frame or two).
constexpr float kDeadBand = 0.15f;
constexpr int kRescanFrames = 10;

// Where a ball at `x` moving by `vx` will be after `t` seconds, bouncing
// between the side walls.
float foldedX(float x, float vx, float t) {
    const float lo = layout::kFieldLeft + layout::kBallRadius;
    const float hi = layout::kFieldRight - layout::kBallRadius;
    const float span = hi - lo;
    // Unfolds the bounces into a path of period 2 * span, whose second half runs back. With lo 0
    // and span 10, a ball at 8 that moves 5 in the time gives u = 13, hence 20 - 13 = 7. fmod
    // keeps the sign of its first argument, so a negative result is moved up a period.
    float u = std::fmod(x + vx * t - lo, 2.0f * span);
    if (u < 0.0f) u += 2.0f * span;
    return lo + (u <= span ? u : 2.0f * span - u);
}

}  // namespace

void Autoplay::onDisable() {
    auto* input = world().module<platform::Input>();
    if (!input) return;
    const auto& screen = world().screen();
    const platform::Vec2 middle{screen.width * 0.5f, screen.height * 0.5f};
    if (held_ != Side::None) input->injectTouch(touchId_, platform::TouchPhase::Ended, middle);
    if (tapDown_) input->injectTouch(kTapTouchId, platform::TouchPhase::Ended, middle);
    if (pointerDown_) input->injectPointer(pointerAt_, false);
    held_ = Side::None;
    tapDown_ = false;
    pointerDown_ = false;
}

void Autoplay::onUpdate() {
    auto* input = world().module<platform::Input>();
    if (!input || !game::GameManager::Instance() || !play::Paddle::Instance()) return;
    // Counted down before hold() can run, so a lift in one frame allows a new touch in the next.
    if (liftFrames_ > 0) --liftFrames_;
    if (pressShownButton(*input)) return;
    watchForStall();
    launchWhenResting(*input);
    float target = 0.0f;
    if (chooseTarget(target)) {
        steerTowards(*input, target);
    } else {
        hold(*input, Side::None);
    }
}

bool Autoplay::pressShownButton(platform::Input& input) {
    platform::Button* shown = nullptr;
    for (const auto& ref : restartButtons)
        if (platform::Button* b = ref.get(); b && b->gameObject().activeInHierarchy()) shown = b;
    if (!shown) {
        panelFor_ = 0.0f;
        if (pointerDown_) {
            input.injectPointer(pointerAt_, false);
            pointerDown_ = false;
        }
        return false;
    }
    hold(input, Side::None);
    // The release comes one update after the press, so the input sees the two apart.
    if (pointerDown_) {
        input.injectPointer(pointerAt_, false);
        pointerDown_ = false;
        return true;
    }
    panelFor_ += world().clock().unscaledDeltaTime();
    if (panelFor_ < restartDelay) return true;
    panelFor_ = 0.0f;
    const platform::Canvas* canvas = shown->canvas();
    if (!canvas) return true;
    pointerAt_ = canvas->canvasToScreen(shown->rect().center());
    input.injectPointer(pointerAt_, true);
    pointerDown_ = true;
    return true;
}

void Autoplay::watchForStall() {
    sinceLastBreak_ += world().clock().deltaTime();
    // Every break and every new layout changes the counter.
    if (game::Brick::bricksHit != bricksHitSeen_) {
        bricksHitSeen_ = game::Brick::bricksHit;
        sinceLastBreak_ = 0.0f;
    }
}

void Autoplay::launchWhenResting(platform::Input& input) {
    const auto& screen = world().screen();
    // Exactly on the middle column a touch steers neither way.
    const platform::Vec2 middle{static_cast<float>(screen.width / 2), screen.height * 0.5f};
    // The lift is handled before the started check, because the tap itself may have started the
    // game and would otherwise stay down.
    if (tapDown_) {
        input.injectTouch(kTapTouchId, platform::TouchPhase::Ended, middle);
        tapDown_ = false;
        return;
    }
    if (game::GameManager::Instance()->isGAmeStarted) {
        restingFor_ = 0.0f;
        return;
    }
    restingFor_ += world().clock().deltaTime();
    if (restingFor_ < launchDelay) return;
    restingFor_ = 0.0f;
    input.injectTouch(kTapTouchId, platform::TouchPhase::Began, middle);
    tapDown_ = true;
}

Autoplay::BallsAhead Autoplay::ballsAhead(float lineY) const {
    BallsAhead ahead;
    auto* balls = play::BallsManager::Instance();
    if (!balls) return ahead;
    for (const auto& ref : balls->Balls) {
        const play::Ball* ball = ref.get();
        if (!ball) continue;
        const auto* body = ball->gameObject().getComponent<platform::RigidBody2D>();
        if (!body || body->isKinematic()) continue;
        const platform::Vec2 v = body->velocity();
        const platform::Vec3 at = ball->transform().position();
        if (v.y < -0.1f && at.y > lineY - 0.1f) {
            const float t = (at.y - lineY) / -v.y;
            if (t < ahead.fall.t) ahead.fall = {t, foldedX(at.x, v.x, t)};
        } else if (!ahead.rising) {
            ahead.rising = true;
            ahead.risingX = at.x;
        }
    }
    return ahead;
}

void Autoplay::aimNewFall(float landX, float lineY, float halfWidth) {
    aim_ = aimAtABrick(landX, lineY, halfWidth);
    if (sinceLastBreak_ > stallSeconds) {
        // Nothing broken for a while: the ball may be in a loop; a strike well off
        // centre sends it elsewhere.
        const float side = aim_ < 0.0f ? -1.0f : 1.0f;
        // Keeps the side already chosen and stays below 1, the paddle's edge, so the ball still
        // meets the paddle.
        aim_ = side * world().random().range(0.45f, 0.8f);
    }
}

Autoplay::Arrival Autoplay::nearestPowerUp(float lineY, float paddleWidth) {
    // The counter starts at 0, so the first call scans, then every tenth one. Between scans a
    // listed power-up may be gone, hence the null check below.
    if (--framesToRescan_ <= 0) {
        framesToRescan_ = kRescanFrames;
        powerUps_.clear();
        for (play::Collectable* c : world().findActiveComponents<play::Collectable>())
            powerUps_.emplace_back(c);
    }
    Arrival nearest;
    for (const auto& ref : powerUps_) {
        play::Collectable* c = ref.get();
        if (!c) continue;
        // One type both widens and narrows, so the new width is held against the present one: at
        // width 2, a change to 1.5 is passed over and one to 2.5 is wanted.
        if (auto* width = dynamic_cast<play::ExtendorShrink*>(c);
            width && width->newWidth < paddleWidth)
            continue;
        const auto* body = c->gameObject().getComponent<platform::RigidBody2D>();
        const platform::Vec3 at = c->transform().position();
        if (!body || at.y < lineY - 0.2f) continue;
        // The floor of 0.5 keeps the divisor positive for a power-up that hangs or still rises: 3
        // units up at rest counts as 6 seconds.
        const float t = (at.y - lineY) / std::max(0.5f, -body->velocity().y);
        if (t < nearest.t) nearest = {t, at.x};
    }
    return nearest;
}

bool Autoplay::chooseTarget(float& targetX) {
    const play::Paddle& paddle = *play::Paddle::Instance();
    const platform::Vec3 p = paddle.transform().position();
    const float lineY = p.y + paddle.paddleHeight * 0.5f + layout::kBallRadius;
    const float halfWidth = paddle.paddleWidth * 0.5f;

    const BallsAhead balls = ballsAhead(lineY);
    const bool falling = balls.fall.t < kNever;
    // The aim is drawn once as a fall begins and kept until no ball falls; drawn each frame, its
    // random part would shift the target all the time.
    if (falling && !ballWasFalling_) aimNewFall(balls.fall.x, lineY, halfWidth);
    ballWasFalling_ = falling;
    const Arrival powerUp = nearestPowerUp(lineY, paddle.paddleWidth);

    // A power-up is worth going for if it arrives well before the ball.
    if (falling && !(powerUp.t < balls.fall.t - 1.0f && balls.fall.t > 1.5f)) {
        // The paddle's centre is set off against the aim: landing at 2 with aim 0.5 and half-width
        // 1 puts it at 1.5, so the ball strikes right of centre.
        targetX = balls.fall.x - aim_ * halfWidth;
    } else if (powerUp.t < kNever) {
        targetX = powerUp.x;
    } else if (balls.rising) {
        targetX = balls.risingX;
    } else {
        return false;
    }
    // Keeps the target where the whole paddle fits between the walls. std::clamp needs its bounds
    // in order, so the paddle must be at least 0.1 narrower than the field.
    const float margin = halfWidth + 0.05f;
    targetX = std::clamp(targetX, layout::kFieldLeft + margin, layout::kFieldRight - margin);
    return true;
}

float Autoplay::aimAtABrick(float landX, float lineY, float halfWidth) {
    // Off centre by d, the ball leaves with (4 d, 5): the paddle's bounce rule
    // with the launch push, over one 0.02-second step.
    constexpr float kSidePerUpward = 200.0f / 250.0f;
    const float limit = 0.9f;
    float aim = world().random().range(-0.7f, 0.7f);
    const auto* bricks = game::BricksManager::Instance();
    if (!bricks || bricks->RemainingBricks.empty()) return aim;
    const auto& pick = bricks->RemainingBricks[static_cast<std::size_t>(
        world().random().index(static_cast<int>(bricks->RemainingBricks.size())))];
    const game::Brick* brick = pick.get();
    if (!brick) return aim;
    const platform::Vec3 b = brick->transform().position();
    // The floor matters for a brick level with the paddle or below it, which would otherwise
    // divide by zero or turn the aim round.
    const float rise = std::max(0.5f, b.y - lineY);
    // Straight at it, or by way of one side wall.
    const float lo = layout::kFieldLeft + layout::kBallRadius;
    const float hi = layout::kFieldRight - layout::kBallRadius;
    // A shot at the brick's mirror image in a wall reaches the brick after one bounce there: with
    // lo at -4, a brick at 1 has its image at -9. The first of the three that needs no more than
    // 0.9 of the half-width wins.
    for (float x : {b.x, 2.0f * lo - b.x, 2.0f * hi - b.x}) {
        // A brick 2 to the right and 5 up needs a slope of 0.4, and 0.4 / 0.8 means a strike 0.5
        // off centre.
        const float offset = (x - landX) / rise / kSidePerUpward;
        if (std::fabs(offset) <= limit * halfWidth) return offset / halfWidth;
    }
    return aim;
}

void Autoplay::steerTowards(platform::Input& input, float targetX) {
    const play::Paddle& paddle = *play::Paddle::Instance();
    const float x = paddle.transform().position().x;
    const float d = targetX - x;
    const Side want = std::fabs(d) < kDeadBand ? Side::None : (d < 0.0f ? Side::Left : Side::Right);
    // A paddle that stopped while a touch is held (a tap's lift was read first)
    // needs a fresh touch.
    if (want != Side::None && want == held_ && paddle.rb &&
        std::fabs(paddle.rb->velocity().x) < 0.05f) {
        hold(input, Side::None);
        return;
    }
    hold(input, want);
}

// Going from left to right takes two updates: the first call ends the left touch and returns, a
// call in the next update begins the right one under a new id. Callers therefore ask again each
// frame until held_ matches.
void Autoplay::hold(platform::Input& input, Side side) {
    if (side == held_) return;
    const auto& screen = world().screen();
    const float y = screen.height * 0.5f;
    if (held_ != Side::None) {
        const float x = held_ == Side::Left ? screen.width * 0.25f : screen.width * 0.75f;
        input.injectTouch(touchId_, platform::TouchPhase::Ended, {x, y});
        held_ = Side::None;
        liftFrames_ = 1;
        return;
    }
    if (liftFrames_ > 0 || side == Side::None) return;
    ++touchId_;
    const float x = side == Side::Left ? screen.width * 0.25f : screen.width * 0.75f;
    input.injectTouch(touchId_, platform::TouchPhase::Began, {x, y});
    held_ = side;
}

}  // namespace app
