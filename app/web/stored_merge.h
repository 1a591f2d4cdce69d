#pragma once
// Two copies of the settings store that went apart (two tabs of the page,
// each writing its whole copy back) brought together: the high-score table
// and the best score of the other copy go into this one.

#include "platform/core/settings_store.h"

namespace app::web {

// Merges the rows of `from`'s high-score table into `into`'s, best first, an
// entry that both hold (same id, score and name) once, and raises `into`'s
// best score to `from`'s; in one transaction. The table keeps the length of
// the longer of the two. False when `into` could not store it.
[[nodiscard]] bool mergeStoredScores(platform::SettingsStore& into,
                                     const platform::SettingsStore& from);

}  // namespace app::web
