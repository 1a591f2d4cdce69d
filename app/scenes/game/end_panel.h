#pragma once
// The game-over and victory panels' own part: when a panel shows, it writes
// the final score and says so when it is a new best, brings the HUD's lives
// up to date (the last life lost raises no event), puts the pause away (no
// pause over an ended game), plays its jingle, makes the best score durable
// and hands the score in for the high-score table.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
class TextLabel;
}  // namespace platform

namespace frontend {
class HighScoreTicket;
class PauseMenu;
}  // namespace frontend
namespace game {
class UIManager;
}

namespace app {

class EndPanel : public platform::Component {
  public:
    EndPanel() { disableFrameCalls(); }

    platform::Ref<platform::TextLabel> scoreLine;
    platform::Ref<platform::TextLabel> bestLine;
    platform::Ref<platform::AudioSource> jingle;
    // The game's ticket for the high-score table; none in attract mode.
    platform::Ref<frontend::HighScoreTicket> ticket;
    platform::Ref<game::UIManager> hud;
    platform::Ref<frontend::PauseMenu> pause;
    // The best score stored before this game began.
    int bestBefore = 0;

    static constexpr const char* kNewBest = "NEW BEST!";

  protected:
    void onEnable() override;
};

}  // namespace app
