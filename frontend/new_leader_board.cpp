/*
 * Keeps the shown table and the stored one in step. A change is a callback that SaveScores runs on
 * rows freshly read inside a store transaction; the result goes through show(), which replaces the
 * three parallel vectors and redraws the labels. The loaded table's size decides how many rows are
 * read back, so Load() has to come before any change. Renaming finds its entry by id, not by row,
 * as the stored order may differ from the one shown.
 */
#include "frontend/new_leader_board.h"

#include <algorithm>

#include "frontend/score_rows.h"
#include "platform/core/log.h"
#include "platform/core/settings_store.h"
#include "platform/core/world.h"
#include "platform/ui/text_label.h"

namespace frontend {

void newLeaderBoard::onStart() {
    if (!loaded_) Load();
}

void newLeaderBoard::Load() {
    if (hiScores.size() != hiScoreNameText.size())
        platform::log::warning(
            "High scores: " + std::to_string(hiScores.size()) + " score labels but " +
            std::to_string(hiScoreNameText.size()) + " name labels; showing " +
            std::to_string(std::min(hiScores.size(), hiScoreNameText.size())) + " rows");
    const std::size_t n = std::min(hiScores.size(), hiScoreNameText.size());
    loaded_ = true;
    show(readScoreRows(world().settings(), n));
}

int newLeaderBoard::CheckForHighScores(int value, const std::string& name) {
    // Before a load the table has 0 rows and no score could enter it.
    if (!loaded_) Load();
    int row = -1;
    // NotStored comes back only after a change, so `row` is a valid index when the id is replaced
    // below. Those ids run -1, -2 and so on, apart from the ones nextEntryId gives, which start at
    // 1.
    const Saved saved = SaveScores([&](ScoreRows& rows, const NewId& newId) {
        row = insertScore(rows, value, name, newId);
        return row >= 0;
    });
    // Not in the store: an entry of this run only.
    if (saved == Saved::NotStored) entryIds_[static_cast<std::size_t>(row)] = -++unsavedEntries_;
    return row;
}

bool newLeaderBoard::RenameEntry(int row, const std::string& name) {
    if (row < 0 || static_cast<std::size_t>(row) >= rowCount()) {
        platform::log::warning("High scores: no row " + std::to_string(row) + " to rename");
        return false;
    }
    const std::int64_t id = entryId(row);
    // The store holds no row with a negative id, so the shown name is changed directly.
    if (id < 0) {
        highScoreNames[static_cast<std::size_t>(row)] = name;
        DrawScores();
        platform::log::warning("High scores: row " + std::to_string(row) +
                               " was never saved; its name lasts this run");
        return false;
    }
    const Saved saved = SaveScores([&](ScoreRows& rows, const NewId&) {
        for (std::size_t i = 0; i < rows.ids.size(); ++i) {
            // Id 0 means "no id" and several rows may share it, so it matches none; renaming such
            // a row ends as Unchanged.
            if (id == 0 || rows.ids[i] != id) continue;
            rows.names[i] = name;
            return true;
        }
        return false;
    });
    if (saved == Saved::Unchanged)
        platform::log::warning("High scores: the entry of row " + std::to_string(row) +
                               " is no longer in the table; nothing renamed");
    return saved == Saved::Stored;
}

std::int64_t newLeaderBoard::entryId(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < entryIds_.size()
               ? entryIds_[static_cast<std::size_t>(row)]
               : 0;
}

int newLeaderBoard::rowOf(std::int64_t id) const {
    if (id == 0) return -1;
    const auto it = std::find(entryIds_.begin(), entryIds_.end(), id);
    return it == entryIds_.end() ? -1 : static_cast<int>(it - entryIds_.begin());
}

void newLeaderBoard::DrawScores() {
    // Load() sized the rows to the shorter label list, so the index fits both lists.
    for (std::size_t i = 0; i < hiscoreValues.size(); ++i) {
        hiScores[i]->setText(std::to_string(hiscoreValues[i]));
        hiScoreNameText[i]->setText(plainName(highScoreNames[i]));
    }
}

newLeaderBoard::Saved newLeaderBoard::SaveScores(
    const std::function<bool(ScoreRows&, const NewId&)>& change) {
    platform::SettingsStore& store = world().settings();
    ScoreRows rows;
    bool read = false;
    bool changed = false;
    const bool committed = store.transaction([&] {
        // Tells a transaction that never ran the callback from one that ran it but failed to
        // commit; only the first needs the change applied to the shown rows.
        read = true;
        rows = readScoreRows(store, rowCount());
        changed = change(rows, [&] { return nextEntryId(store); });
        if (changed) writeScoreRows(store, rows);
    });
    if (!read) {
        rows = {hiscoreValues, highScoreNames, entryIds_};
        // Id 0 is a placeholder here: CheckForHighScores puts a negative id in its place.
        changed = change(rows, [] { return std::int64_t{0}; });
    }
    // Shown even when nothing changed, so entries saved by other copies appear after a refused
    // score too.
    show(std::move(rows));
    if (!changed) return Saved::Unchanged;
    if (read && committed) return Saved::Stored;
    platform::log::warning("High scores: the table could not be saved; the change lasts this run");
    return Saved::NotStored;
}

void newLeaderBoard::show(ScoreRows rows) {
    hiscoreValues = std::move(rows.values);
    highScoreNames = std::move(rows.names);
    entryIds_ = std::move(rows.ids);
    DrawScores();
}

std::string plainName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) continue;
        // C1 controls, U+0080..U+009F, are 0xC2 0x80..0x9F in UTF-8.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(name[i + 1]) <= 0x9F) {
            ++i;
            continue;
        }
        out += name[i];
    }
    return out;
}

}  // namespace frontend
