#pragma once
// The player's own levels ("MY LEVELS"), kept in the data folder:
//   my-levels.txt        the grids, in the level file's grammar, so that
//                        `--levels my-levels.txt` plays the same levels;
//   my-levels-names.txt  their names, one line each, in the same order (a
//                        level without a line there is named by its number).
// Each file is written whole under a partial name and renamed into place, so
// a failed save (a full disk, a file-size limit, a read-only folder) leaves
// the previous file as it was.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/level_grid.h"

namespace editor {

inline constexpr int kMaxLevels = 200;
inline constexpr int kGridRows = 17;
inline constexpr int kGridCols = 12;
// Characters (not bytes) of a level's name.
inline constexpr std::size_t kMaxNameLength = 24;
inline constexpr const char* kLevelsFileName = "my-levels.txt";
inline constexpr const char* kNamesFileName = "my-levels-names.txt";

struct MyLevel {
    std::string name;
    game::LevelGrid grid{kGridRows, kGridCols};
    friend bool operator==(const MyLevel&, const MyLevel&) = default;
};

// A name fit to keep: control characters (line breaks among them) dropped,
// blanks at either end trimmed, cut to kMaxNameLength characters of UTF-8.
[[nodiscard]] std::string cleanLevelName(std::string_view name);
// "LEVEL n", for the level at `index` (from 0) that has no name.
[[nodiscard]] std::string defaultLevelName(int index);

// Reads the levels kept in `folder` into `levels`; no file is an empty list.
// False for a file the level reader rejects (or that cannot be read), with
// `error` holding its line-numbered reason ("my-levels.txt:3: ..."), and
// `levels` left empty.
[[nodiscard]] bool loadMyLevels(const std::filesystem::path& folder, std::vector<MyLevel>& levels,
                                std::string& error);
// Writes `levels` (at most kMaxLevels) to `folder`. False with `error` saying
// why nothing, or only the grids without the new names, was kept.
[[nodiscard]] bool saveMyLevels(const std::filesystem::path& folder,
                                const std::vector<MyLevel>& levels, std::string& error);
// Renames the kept files out of the way (to "my-levels.txt.kept-N", the
// first N free), never deleting them, so the list can start afresh. `keptAs`
// names where the levels went.
[[nodiscard]] bool keepMyLevelsAside(const std::filesystem::path& folder,
                                     std::filesystem::path& keptAs, std::string& error);

// The levels' file text, as saved.
[[nodiscard]] std::string levelsFileText(const std::vector<MyLevel>& levels);
// The settings store's key of the best score of playing these levels as a
// set: one per set of grids, so that a changed set starts its own best.
[[nodiscard]] std::string setBestKey(const std::vector<MyLevel>& levels);

}  // namespace editor
