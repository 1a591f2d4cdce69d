/*
 * Marks a lost ball in two stages. The update watches the ball list and, once per loss, plays the
 * sound and starts the wall flash and the banner; the later life-lost event starts the pulse of
 * the lives line. Each effect is a sequence that fades by game time, working from values kept at
 * the start.
 */
#include "app/scenes/game/lost_ball_cue.h"

#include <algorithm>

#include "game/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "platform/ui/text_label.h"
#include "play/balls_manager.h"

namespace app {

std::string LostBallCue::readyLine(int livesLeft) {
    return "LIVES " + std::to_string(livesLeft) + " \xE2\x80\x94 GET READY";
}

void LostBallCue::onStart() {
    if (auto* glow = wallGlow.get()) {
        // Kept before any flash lowers the tint, so that every flash starts from the full peak.
        glowPeak_ = glow->tint.a;
        glow->visible = false;
    }
    setBannerAlpha(0.0f);
    if (auto* l = livesLine.get()) {
        livesColor_ = l->color;
        livesFont_ = l->fontSize;
    }
}

void LostBallCue::onEnable() {
    game::GameManager::OnLiveLost.add(this, &LostBallCue::onLiveLost);
}

void LostBallCue::onDisable() {
    game::GameManager::OnLiveLost.remove(this, &LostBallCue::onLiveLost);
}

void LostBallCue::onUpdate() {
    const game::GameManager* referee = game::GameManager::Instance();
    const play::BallsManager* balls = play::BallsManager::Instance();
    if (!referee || !balls) return;
    // The resting ball counts as one in play, so an empty list after a
    // launch means the last ball has just fallen.
    if (!balls->Balls.empty()) {
        cued_ = false;
        return;
    }
    // The list stays empty for many frames; cued_ lets only the first of them through until a ball
    // is back.
    if (cued_ || !referee->isGAmeStarted) return;
    cued_ = true;
    cue();
}

void LostBallCue::cue() {
    if (auto* sound = lifeLost.get()) sound->playOneShot();
    stopAllSequences();
    startSequence(flashWall(), "flashWall");
    // The life has not been taken yet, hence the minus one: with Lives at 3 the banner promises 2.
    startSequence(showBanner(game::GameManager::Instance()->Lives - 1), "showBanner");
}

platform::Sequence LostBallCue::flashWall() {
    platform::Sprite* glow = wallGlow.get();
    if (!glow) co_return;
    const float peak = glowPeak_;
    glow->visible = true;
    for (float t = 0.0f; t < glowTime; t += world().clock().deltaTime()) {
        // Falls from 1 to 0 over the flash: 0.4 s into 0.8 s leaves half the peak.
        const float k = 1.0f - t / glowTime;
        glow->tint.a = peak * k;
        co_await platform::nextFrame();
    }
    glow->visible = false;
}

platform::Sequence LostBallCue::showBanner(int livesLeft) {
    platform::TextLabel* label = banner.get();
    if (!label) co_return;
    label->setText(kLostLine);
    label->color = {lostColor.r, lostColor.g, lostColor.b, 1.0f};
    // The colour already has full alpha; this call is what makes the hidden label visible again.
    setBannerAlpha(1.0f);
    co_await platform::waitSeconds(lostTime);
    // On the last life the game-over panel follows; the banner keeps the loss.
    if (livesLeft > 0) {
        label->setText(readyLine(livesLeft));
        label->color = {readyColor.r, readyColor.g, readyColor.b, 1.0f};
    }
    // Held until the layout is back (or the game is over), then faded.
    while (true) {
        // Looked up again each frame, since the manager may be gone by the time the wait resumes;
        // that ends the wait too.
        const play::BallsManager* balls = play::BallsManager::Instance();
        if (!balls || !balls->Balls.empty() || game::GameManager::playIsOver()) break;
        co_await platform::nextFrame();
    }
    // The wait also ends when play is over; the banner then goes at once, without the hold and
    // fade.
    if (game::GameManager::playIsOver()) {
        setBannerAlpha(0.0f);
        co_return;
    }
    co_await platform::waitSeconds(bannerHold);
    for (float t = 0.0f; t < bannerFade; t += world().clock().deltaTime()) {
        setBannerAlpha(1.0f - t / bannerFade);
        co_await platform::nextFrame();
    }
    setBannerAlpha(0.0f);
}

void LostBallCue::onLiveLost(int) {
    // A new pulse replaces a running one, so that two never write the same label.
    stopSequences("pulseLives");
    startSequence(pulseLives(), "pulseLives");
}

platform::Sequence LostBallCue::pulseLives() {
    platform::TextLabel* label = livesLine.get();
    if (!label) co_return;
    for (float t = 0.0f; t < pulseTime; t += world().clock().deltaTime()) {
        // Halfway, at 0.45 s of 0.9 s, k is 0.5: the font is 1.15 times its size and the colour
        // midway to lostColor. Both are computed from the kept values, so nothing accumulates from
        // frame to frame.
        const float k = 1.0f - t / pulseTime;
        label->fontSize = livesFont_ * (1.0f + 0.3f * k);
        label->color = {livesColor_.r + (lostColor.r - livesColor_.r) * k,
                        livesColor_.g + (lostColor.g - livesColor_.g) * k,
                        livesColor_.b + (lostColor.b - livesColor_.b) * k, livesColor_.a};
        co_await platform::nextFrame();
    }
    // The last step stops short of k = 0, so the exact size and colour are put back here.
    label->fontSize = livesFont_;
    label->color = livesColor_;
}

void LostBallCue::setBannerAlpha(float a) {
    platform::TextLabel* l = banner.get();
    if (!l) return;
    l->color.a = a;
    l->visible = a > 0.0f;
}

}  // namespace app
