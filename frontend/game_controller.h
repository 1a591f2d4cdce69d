#pragma once
// Name entry for the high-score table on the same object: on the first frame
// after a finished game it shows "Score " + the game's score and offers that
// score to the table once, under what the name field holds; if it entered,
// the on-screen keyboard opens and the confirm control (NamesEntered) gives
// that entry the typed name. Coming back without having played offers
// nothing; a score of 0 never enters.
//
// A game scene marks its game with HighScoreTicket; the mark outlives the
// scene load and is used up by the first table that sees it.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/ui/on_screen_keyboard.h"

namespace platform {
class TextField;
class TextLabel;
}  // namespace platform

namespace frontend {

class newLeaderBoard;

class GameController : public platform::Component {
  public:
    platform::Ref<platform::TextLabel> scoreTxt;
    platform::Ref<platform::TextField> playerName;
    platform::Ref<platform::TextLabel> textScore;
    // Called on the first frame when the last game's score entered the table
    // (the menu shows the table with the name field ready).
    std::function<void()> onEntry;

    // True from the start of a game until a table has offered its score.
    static inline bool gameToEnter = false;

    // The confirm control: the entry of this visit takes the typed name.
    void NamesEntered();

    // The row of this visit's entry, -1 when the score did not enter.
    int entryRow() const { return entryRow_; }
    // An entry was made on this visit and has not been confirmed yet.
    bool awaitingName() const { return entryRow_ >= 0 && !named_; }
    int lastScore() const { return score; }

  protected:
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

  private:
    void closeKeyboard();

    int score = 0;
    platform::OnScreenKeyboard keyboard;
    bool keyboardOpen_ = false;
    int entryRow_ = -1;
    bool named_ = false;
};

}  // namespace frontend
