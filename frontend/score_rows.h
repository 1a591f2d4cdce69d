#pragma once
// The high-score table in the settings store: row i (from 0, best first)
// under "HiScoreValues" + i (the score) and "HiScoreNames" + i (the name),
// and "HiScoreIds" + i (the entry's id, so that a copy of the game can find
// its entry after other copies moved it). No count and no version: the
// reader decides how many rows there are, and a missing row reads as score 0
// with an empty name and no id (0). "HiScoreLastId" holds the last id given.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class SettingsStore;
}

namespace frontend {

struct ScoreRows {
    std::vector<int> values;
    std::vector<std::string> names;
    std::vector<std::int64_t> ids;  // 0: an entry without one (stored by an earlier version)
};

inline constexpr const char* kHiScoreValuesKey = "HiScoreValues";
inline constexpr const char* kHiScoreNamesKey = "HiScoreNames";
inline constexpr const char* kHiScoreIdsKey = "HiScoreIds";
inline constexpr const char* kHiScoreLastIdKey = "HiScoreLastId";

[[nodiscard]] ScoreRows readScoreRows(const platform::SettingsStore& store, std::size_t rows);
// The writes of every row, for use inside a transaction. A row without an
// id in `rows.ids` is stored without one.
void writeScoreRows(platform::SettingsStore& store, const ScoreRows& rows);
// Every row in one durable commit: all of them or none. False when the store
// could not make it durable (the old table is then still whole).
[[nodiscard]] bool saveScoreRows(platform::SettingsStore& store, const ScoreRows& rows);
// Puts `value` under `name`, with the id `newId` gives, at its place among
// `rows`: best first, below the rows of an equal score; the rows under it move
// down and the last drops out. Returns its row, or -1 (and leaves `rows` and
// the ids alone) when it is below every row.
[[nodiscard]] int insertScore(ScoreRows& rows, int value, const std::string& name,
                              const std::function<std::int64_t()>& newId);
// A new entry's id, never given before on this store; inside a transaction,
// so that two copies never get the same one.
[[nodiscard]] std::int64_t nextEntryId(platform::SettingsStore& store);

}  // namespace frontend
