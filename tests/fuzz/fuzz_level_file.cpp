// Fuzz target: the level-file reader, on any bytes. Besides not crashing, a
// read file keeps to the limits it promises.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::LevelLimits limits;
    game::LevelFile result;
    std::string error;
    if (game::parseLevelFile(text, "fuzz", result, error, limits)) {
        if (result.levels.empty() || static_cast<int>(result.levels.size()) > limits.maxLevels)
            std::abort();
        for (const auto& grid : result.levels)
            if (grid.rows() != limits.maxRows || grid.cols() != limits.maxCols) std::abort();
    } else {
        // "fuzz:LINE: REASON", the line counted from 1.
        if (!result.levels.empty() || !error.starts_with("fuzz:") || error.size() < 6 ||
            error[5] < '1' || error[5] > '9')
            std::abort();
    }
    for (const auto& warning : result.warnings)
        if (warning.line < 1) std::abort();
    return 0;
}
