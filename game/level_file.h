#pragma once
// The level file: levels of comma-separated hit points, one row per line, each
// level closed by a line holding "--".
//
//   1,1,2      row 0: bricks of 1, 1 and 2 hit points in columns 0..2
//   0,3        row 1: column 0 empty, 3 hit points in column 1
//   --         end of the level
//
// Empty lines are dropped; empty fields (",," or a trailing comma) hold no
// column; a field is a decimal integer with optional sign and surrounding
// white space. Lines after the last "--" never become a level. A file that
// breaks the grid limits, holds a field that is no integer, or holds no level
// at all is rejected as a whole, with the line and the reason. A byte-order
// mark at the start is skipped. A level without bricks is kept (the game
// counts it as cleared at once) and named in a warning.

#include <string>
#include <string_view>
#include <vector>

#include "game/level_grid.h"

namespace game {

struct LevelLimits {
    int maxRows = 17;
    int maxCols = 12;
    // Each level costs a whole grid however short its text: a file of bare
    // "--" lines must not take a gigabyte.
    int maxLevels = 10000;
};

// Something to say about one line of the file.
struct LevelFileNote {
    int line = 0;  // 1-based line of the file
    std::string reason;
};

struct LevelFile {
    std::vector<LevelGrid> levels;
    std::vector<LevelFileNote> warnings;  // levels without bricks, at their "--" line
};

// Reads `text` into `file`. A rejected file leaves `file` empty and returns
// false with `error` naming `sourceName`, the line and the reason
// ("levels.txt:2: field 1 \"z\" is not an integer").
[[nodiscard]] bool parseLevelFile(std::string_view text, std::string_view sourceName,
                                  LevelFile& file, std::string& error, LevelLimits limits = {});

// The file that reads back as `levels`: each level's rows down to its last
// row holding a non-zero cell, each row's fields up to its last non-zero one
// (an all-zero row in between is "0"), then a "--" line. Grids must lie
// within the limits the reader is given; `parseLevelFile` of the result with
// those limits gives `levels` again, cell for cell.
[[nodiscard]] std::string writeLevelFile(const std::vector<LevelGrid>& levels);

// "SOURCE:LINE: REASON", as compilers write it.
[[nodiscard]] std::string describe(const LevelFileNote& note, std::string_view sourceName);

}  // namespace game
