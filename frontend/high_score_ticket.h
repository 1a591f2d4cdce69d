#pragma once
// Placed in a game scene: the game played there owes the high-score table
// one offer of its final score (read in the menu from the HUD's last score).

#include "platform/core/component.h"

namespace frontend {

class HighScoreTicket : public platform::Component {
  public:
    HighScoreTicket() { disableFrameCalls(); }

  protected:
    void onCreate() override;
};

}  // namespace frontend
