#pragma once
// The high-score table: N rows of (score, name), best first, loaded from the
// settings store on the first frame, drawn into one score label and one name
// label per row, and saved whole (in one durable commit) after every change.
//
// Insertion: a score goes in above the first row whose score is strictly
// lower, so a score equal to a stored one goes below it and a score that is
// not above the last row does not enter; the last row drops out.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class TextLabel;
}

namespace frontend {

class newLeaderBoard : public platform::Component {
  public:
    newLeaderBoard() { disableFrameCalls(); }

    // Score label and name label of each row, top row first. The table has
    // as many rows as the shorter of the two lists.
    std::vector<platform::Ref<platform::TextLabel>> hiScores;
    std::vector<platform::Ref<platform::TextLabel>> hiScoreNameText;
    std::vector<int> hiscoreValues;

    // Offers a score; returns the row it entered at, or -1 when it did not enter.
    int CheckForHighScores(int value, const std::string& name);
    // Gives the entry at `row` a new name (the player typed it after the entry).
    void RenameEntry(int row, const std::string& name);

    // Reads the table from the store (done on the first frame; again only
    // when asked from code).
    void Load();
    bool loaded() const { return loaded_; }
    std::size_t rowCount() const { return hiscoreValues.size(); }
    const std::vector<std::string>& names() const { return highScoreNames; }

  protected:
    void onStart() override;

  private:
    void DrawScores();
    void SaveScores();

    std::vector<std::string> highScoreNames;
    bool loaded_ = false;
};

// What a name label shows of a stored name: the same text without control
// characters (line breaks, tabs, escapes), so no name can break the table.
std::string plainName(const std::string& name);

}  // namespace frontend
