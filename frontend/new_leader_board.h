#pragma once
// The high-score table: N rows of (score, name), best first, loaded from the
// settings store on the first frame, drawn into one score label and one name
// label per row, and saved whole (in one durable commit) after every change.
//
// Insertion: a score goes in above the first row whose score is strictly
// lower, so a score equal to a stored one goes below it and a score that is
// not above the last row does not enter; the last row drops out.
//
// Other copies of the game may save the table meanwhile: every change is
// made to the table as stored, read and written in one transaction, and the
// table then shows what is stored. Each entry has an id, so a rename finds
// the entry wherever other copies' entries have moved it. When the store
// cannot be written, changes are made to the table shown and last this run.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class TextLabel;
}

namespace frontend {

struct ScoreRows;

class newLeaderBoard : public platform::Component {
  public:
    newLeaderBoard() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    // Score label and name label of each row, top row first. The table has
    // as many rows as the shorter of the two lists.
    std::vector<platform::Ref<platform::TextLabel>> hiScores;
    std::vector<platform::Ref<platform::TextLabel>> hiScoreNameText;
    std::vector<int> hiscoreValues;

    // Offers a score; returns the row it entered at, or -1 when it did not enter.
    int CheckForHighScores(int value, const std::string& name);
    // --- end of design names ---

    // Gives the entry shown at `row` a new name (the player typed it after
    // the entry). False, with a log line, when nothing was stored: no such
    // row, the entry no longer in the table, or the store not writable.
    bool RenameEntry(int row, const std::string& name);
    // The id of the entry shown at `row` (0 when there is none), and the row
    // showing the entry with `id` (-1 when it is not shown).
    std::int64_t entryId(int row) const;
    [[nodiscard]] int rowOf(std::int64_t id) const;

    // Reads the table from the store (done on the first frame; again only
    // when asked from code).
    void Load();
    [[nodiscard]] bool loaded() const { return loaded_; }
    [[nodiscard]] std::size_t rowCount() const { return hiscoreValues.size(); }
    [[nodiscard]] const std::vector<std::string>& names() const { return highScoreNames; }

  protected:
    void onStart() override;

  private:
    enum class Saved { Stored, Unchanged, NotStored };
    // Gives a new entry its id.
    using NewId = std::function<std::int64_t()>;

    // --- Design names: kept as the game's design spells them ---
    void DrawScores();
    // Applies `change` to the table as stored and writes the table whole, in
    // one transaction; `change` returns false when it changes nothing (then
    // nothing is written). The table then shows the result. When the store
    // cannot be written, `change` is applied to the table shown instead.
    Saved SaveScores(const std::function<bool(ScoreRows&, const NewId&)>& change);

    std::vector<std::string> highScoreNames;
    // --- end of design names ---

    void show(ScoreRows rows);

    std::vector<std::int64_t> entryIds_;
    // Entries the store could not take have ids below 0, never stored.
    std::int64_t unsavedEntries_ = 0;
    bool loaded_ = false;
};

// What a name label shows of a stored name: the same text without control
// characters (line breaks, tabs, escapes), so no name can break the table.
[[nodiscard]] std::string plainName(const std::string& name);

}  // namespace frontend
