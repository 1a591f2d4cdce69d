// Fuzz target: the share-code reader, on any pasted text. Besides not
// crashing, a code it takes holds a grid within the limits, which its own
// code gives back cell for cell; one it refuses leaves the grid untouched
// and says why on one line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/share_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::LevelGrid grid(editor::kShareRows, editor::kShareCols);
    grid.set(0, 0, 7);
    const game::LevelGrid before = grid;
    std::string error;
    if (editor::decodeShareCode(text, grid, error)) {
        if (grid.rows() != editor::kShareRows || grid.cols() != editor::kShareCols) std::abort();
        std::string code;
        if (!editor::encodeShareCode(grid, code, error)) std::abort();
        game::LevelGrid again(editor::kShareRows, editor::kShareCols);
        if (!editor::decodeShareCode(code, again, error) || !(again == grid)) std::abort();
    } else {
        if (!(grid == before) || error.empty() || error.find('\n') != std::string::npos)
            std::abort();
    }
    return 0;
}
