#pragma once
// A short "Level N" banner over a new layout: it fades in, holds and fades
// out over the bricks when a level is laid out for the first time (the start
// of the game and every next level, not the layout again after a lost life).

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class TextLabel;
}

namespace app {

class LevelBanner : public platform::Component {
  public:
    LevelBanner() { disableFrameCalls(); }

    platform::Ref<platform::TextLabel> label;
    // Seconds of game time (a pause holds the banner).
    float fadeIn = 0.15f;
    float hold = 1.0f;
    float fadeOut = 0.4f;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void onLevelLoaded();
    platform::Sequence show();
    void setAlpha(float a);

    int shownLevel_ = -1;
};

}  // namespace app
