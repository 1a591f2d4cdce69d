#pragma once
// The high-score table in the settings store: row i (from 0, best first)
// under "HiScoreValues" + i (the score) and "HiScoreNames" + i (the name).
// No count and no version: the reader decides how many rows there are, and a
// missing row reads as score 0 with an empty name.

#include <string>
#include <vector>

namespace platform {
class SettingsStore;
}

namespace frontend {

struct ScoreRows {
    std::vector<int> values;
    std::vector<std::string> names;
};

inline constexpr const char* kHiScoreValuesKey = "HiScoreValues";
inline constexpr const char* kHiScoreNamesKey = "HiScoreNames";

ScoreRows readScoreRows(const platform::SettingsStore& store, std::size_t rows);
// The writes of every row, for use inside a transaction.
void writeScoreRows(platform::SettingsStore& store, const ScoreRows& rows);
// Every row in one durable commit: all of them or none. False when the store
// could not make it durable (the old table is then still whole).
bool saveScoreRows(platform::SettingsStore& store, const ScoreRows& rows);

}  // namespace frontend
