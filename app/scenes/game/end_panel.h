#pragma once
// The game-over and victory panels' own part: when a panel shows, it writes
// the final score and says so when it is a new best, and plays its jingle.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
class TextLabel;
}  // namespace platform

namespace app {

class EndPanel : public platform::Component {
  public:
    EndPanel() { disableFrameCalls(); }

    platform::Ref<platform::TextLabel> scoreLine;
    platform::Ref<platform::TextLabel> bestLine;
    platform::Ref<platform::AudioSource> jingle;
    // The best score stored before this game began.
    int bestBefore = 0;

    static constexpr const char* kNewBest = "NEW BEST!";

  protected:
    void onEnable() override;
};

}  // namespace app
