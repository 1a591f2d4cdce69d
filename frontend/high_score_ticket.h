#pragma once
// Placed in a game scene: the game played there owes the high-score table
// one offer of its final score. The score is handed in when the game ends
// (its game-over or victory panel shows), so that a restart straight from the
// panel, which starts the next game's score at 0, loses nothing; a game left
// before its end (the pause panel's way to the menu) hands in the score it
// has when its scene goes. Either way each game hands in once, and the menu's
// table enters what was handed in the next time it opens; when the program
// ends instead (Quit, the window closed, a stopping signal), what was handed
// in enters the stored table as the scene goes, under the last name typed.

#include "platform/core/component.h"

namespace frontend {

class HighScoreTicket : public platform::Component {
  public:
    HighScoreTicket() { disableFrameCalls(); }

    // The rows of the stored table (none: nothing enters at the program's end).
    int tableRows = 0;

    // The game is over: hands in the HUD's last score (once per game).
    void GameEnded();

  protected:
    void onDestroy() override;

  private:
    void enterHandedInScores();

    bool handedIn_ = false;
};

}  // namespace frontend
