#pragma once
// What a player sees and hears when the last ball falls: the life is only
// taken a few seconds later (when the ball's death is due), so the moment of
// the loss is marked at once and the wait is explained.
//
// In the frame the last ball leaves play the death wall's glow flashes and
// the life-lost sound plays; a banner then reads "BALL LOST" and, before the
// layout comes back, what follows ("LIVES 2 — GET READY"); when the life is
// taken the lives line pulses. The rules and their timing are the game
// manager's; this only watches them.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class AudioSource;
class Sprite;
class TextLabel;
}  // namespace platform

namespace app {

class LostBallCue : public platform::Component {
  public:
    // Drawn only while it flashes, at its tint's alpha at the peak.
    platform::Ref<platform::Sprite> wallGlow;
    platform::Ref<platform::AudioSource> lifeLost;
    platform::Ref<platform::TextLabel> banner;
    // The HUD's lives line, pulsed when the life is taken.
    platform::Ref<platform::TextLabel> livesLine;

    // Seconds of game time (a pause holds every cue).
    float glowTime = 0.8f;
    float lostTime = 1.2f;
    float bannerHold = 0.6f;
    float bannerFade = 0.4f;
    float pulseTime = 0.9f;
    platform::Rgba lostColor{1.0f, 0.36f, 0.42f, 1.0f};
    platform::Rgba readyColor{1.0f, 1.0f, 1.0f, 1.0f};

    // What the banner says while the player waits for the next ball, with
    // `livesLeft` the lives the loss leaves.
    [[nodiscard]] static std::string readyLine(int livesLeft);
    static constexpr const char* kLostLine = "BALL LOST";

  protected:
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

  private:
    void onLiveLost(int remainingLives);
    void cue();
    platform::Sequence flashWall();
    platform::Sequence showBanner(int livesLeft);
    platform::Sequence pulseLives();
    void setBannerAlpha(float a);

    // Whether the current loss was marked; cleared when a ball is back in play.
    bool cued_ = false;
    float glowPeak_ = 1.0f;
    platform::Rgba livesColor_;
    float livesFont_ = 0.0f;
};

}  // namespace app
