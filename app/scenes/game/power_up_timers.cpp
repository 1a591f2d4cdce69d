/*
 * Each late update turns the live paddle's remaining gun and width-change seconds into shares from
 * 0 to 1, which size the two bars and decide whether each one shows.
 */
#include "app/scenes/game/power_up_timers.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "play/paddle.h"

namespace app {

float PowerUpTimers::share(float left, float full) {
    if (full <= 0.0f) return 0.0f;
    return std::clamp(left / full, 0.0f, 1.0f);
}

void PowerUpTimers::onLateUpdate() {
    const play::Paddle* paddle = play::Paddle::Instance();
    if (!paddle) {
        show(gun, 0.0f);
        show(width, 0.0f);
        return;
    }
    show(gun, share(paddle->gunSecondsLeft(), gunSeconds));
    const float widthLeft = paddle->widthSecondsLeft();
    // Icon and colour are picked only while time is left, so a bar that is ending keeps its last
    // look.
    if (widthLeft > 0.0f) {
        const bool wider = paddle->changedWidth() > paddle->paddleWidth;
        if (auto* icon = width.icon.get()) icon->image = wider ? widerIcon : narrowerIcon;
        if (auto* fill = width.fillImage.get()) fill->color = wider ? widerColor : narrowerColor;
    }
    show(width, share(widthLeft, paddle->extendShrinkDuration));
}

void PowerUpTimers::show(Bar& bar, float s) {
    if (auto* fill = bar.fill.get()) fill->sizeDelta.x = fillLength * s;
    // Calls setActive only when visibility has to flip, not on every frame.
    if (platform::GameObject* root = bar.root.get(); root && root->activeSelf() != (s > 0.0f))
        root->setActive(s > 0.0f);
}

}  // namespace app
