#pragma once
// Name entry for the high-score table on the same object: on its first frame
// it offers the table every game's score handed in since a table last did,
// in the order the games were played, each once, under what the name field
// holds. If one entered, it shows "Score " + the score of the last game that
// entered, the on-screen keyboard opens and the confirm control
// (NamesEntered) gives that entry the typed name. Coming back without having
// played offers nothing; a score of 0 never enters.
//
// A game scene hands its score in with HighScoreTicket; the handed-in scores
// outlive the scene loads (several games in a row, restarted from their end
// panels) and are used up by the first table that sees them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/static_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/on_screen_keyboard.h"

namespace platform {
class TextField;
class TextLabel;
}  // namespace platform

namespace frontend {

class newLeaderBoard;

class GameController : public platform::Component {
  public:
    // --- Design names: kept as the game's design spells them ---
    platform::Ref<platform::TextLabel> scoreTxt;
    platform::Ref<platform::TextField> playerName;
    platform::Ref<platform::TextLabel> textScore;

    // The confirm control: the entry of this visit takes the typed name.
    void NamesEntered();
    // --- end of design names ---

    // Called on the first frame when a game's score entered the table (the
    // menu shows the table with the name field ready).
    std::function<void()> onEntry;

    // The final scores of the games played since a table last offered them,
    // oldest first.
    static constexpr std::vector<int>& pendingScores = classState.pendingScores;

    static constexpr const char* kLastNameKey = "PlayerName";
    static constexpr const char* kDefaultName = "PLAYER";

    // The name an entry takes now: the field's text, or the last name typed,
    // or kDefaultName.
    [[nodiscard]] std::string nameToEnter() const;

    // The row showing this visit's named entry (the last game's that
    // entered), -1 when no score entered (or other copies of the game have
    // pushed it out of the table).
    [[nodiscard]] int entryRow() const;
    // An entry was made on this visit and has not been confirmed yet.
    [[nodiscard]] bool awaitingName() const { return entryId_ != 0 && !named_; }
    [[nodiscard]] int lastScore() const { return score; }

  protected:
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    int score = 0;
    platform::OnScreenKeyboard keyboard;
    // --- end of design names ---

    void closeKeyboard();

    bool keyboardOpen_ = false;
    newLeaderBoard* board_ = nullptr;  // on the same object
    std::int64_t entryId_ = 0;         // this visit's named entry
    bool named_ = false;
};

}  // namespace frontend
