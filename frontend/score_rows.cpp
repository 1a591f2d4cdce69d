/*
 * Reads, writes and orders the high-score rows as three parallel lists. Reading fills exactly the
 * number of rows asked for and insertion keeps that number, so the table never grows.
 * writeScoreRows and nextEntryId ignore single write results and count on the caller's transaction
 * to report a failure; saveScoreRows opens one itself.
 */
#include "frontend/score_rows.h"

#include <algorithm>
#include <limits>

#include "platform/core/settings_store.h"

namespace frontend {

namespace {

std::string key(const char* prefix, std::size_t row) {
    // Prefix "HiScoreValues" and row 3 give "HiScoreValues3".
    return prefix + std::to_string(row);
}

}  // namespace

ScoreRows readScoreRows(const platform::SettingsStore& store, std::size_t rows) {
    ScoreRows out;
    out.values.resize(rows);
    out.names.resize(rows);
    out.ids.resize(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        // A hand-edited value beyond the int range is clamped, not wrapped.
        const auto v = store.getInt(key(kHiScoreValuesKey, i));
        out.values[i] = static_cast<int>(std::clamp<std::int64_t>(
            v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        out.names[i] = store.getString(key(kHiScoreNamesKey, i));
        out.ids[i] = store.getInt(key(kHiScoreIdsKey, i));
    }
    return out;
}

void writeScoreRows(platform::SettingsStore& store, const ScoreRows& rows) {
    // Inside a transaction a refused write refuses the rest and the
    // transaction's result says so: single results add nothing.
    const std::size_t n = std::min(rows.values.size(), rows.names.size());
    for (std::size_t i = 0; i < n; ++i) {
        (void)store.setInt(key(kHiScoreValuesKey, i), rows.values[i]);
        (void)store.setString(key(kHiScoreNamesKey, i), rows.names[i]);
        (void)store.setInt(key(kHiScoreIdsKey, i), i < rows.ids.size() ? rows.ids[i] : 0);
    }
}

bool saveScoreRows(platform::SettingsStore& store, const ScoreRows& rows) {
    return store.transaction([&] { writeScoreRows(store, rows); });
}

int insertScore(ScoreRows& rows, int value, const std::string& name,
                const std::function<std::int64_t()>& newId) {
    const std::size_t n = rows.values.size();
    // Rows of an equal score are passed over: 30 offered to 50, 30, 30, 10 lands at row 3 and
    // pushes out the 10, while 10 is refused. Empty rows read as 0, so a score of 0 never enters.
    std::size_t row = 0;
    while (row < n && rows.values[row] >= value) ++row;
    // Also catches an empty table, for which n - 1 below would wrap.
    if (row == n) return -1;
    // Goes from the bottom up, so each row is copied down before it is overwritten.
    for (std::size_t i = n - 1; i > row; --i) {
        rows.values[i] = rows.values[i - 1];
        rows.names[i] = rows.names[i - 1];
        rows.ids[i] = rows.ids[i - 1];
    }
    rows.values[row] = value;
    rows.names[row] = name;
    // Asked for only once the score has a place, so a refused score uses up no id.
    rows.ids[row] = newId();
    return static_cast<int>(row);
}

std::int64_t nextEntryId(platform::SettingsStore& store) {
    // A negative counter is taken as 0, so new ids start at 1 and never meet 0, which means "no
    // id".
    const std::int64_t id = std::max<std::int64_t>(store.getInt(kHiScoreLastIdKey), 0) + 1;
    (void)store.setInt(kHiScoreLastIdKey, id);  // inside the transaction, which reports
    return id;
}

}  // namespace frontend
