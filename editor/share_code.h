#pragma once
// A level as a short text a player can copy and paste: "bx" and then, in
// base64url without padding, a version byte, the number of rows, the rows'
// cells as runs, and a CRC-32 of what comes before it.
//
//   std::string code;
//   if (editor::encodeShareCode(grid, code, error)) copy(code);   // "bxAQQ..."
//   game::LevelGrid pasted(17, 12);
//   if (!editor::decodeShareCode(text, pasted, error)) show(error);
//
// Rows run top first down to the last row with a brick; each run byte holds
// a value (high four bits, 0 to 15 hit points) and a length less one (low
// four bits, 1 to 16 cells), runs going on from row to row. Pasted text may
// be a whole link to the web page ("...brixolan.html#level=CODE"), with
// blanks around it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/level_grid.h"

namespace editor {

inline constexpr std::uint8_t kShareCodeVersion = 1;
inline constexpr std::string_view kShareCodePrefix = "bx";
// Text longer than this is refused before it is read.
inline constexpr std::size_t kShareCodeLimit = 4096;
// What the link to the web page puts before a code.
inline constexpr std::string_view kShareLinkMarker = "#level=";

inline constexpr int kShareRows = 17;
inline constexpr int kShareCols = 12;

// The code of `grid` (12 columns, at most 17 rows, cells 0 to 15). False
// with `error` for a grid outside those limits.
[[nodiscard]] bool encodeShareCode(const game::LevelGrid& grid, std::string& code,
                                   std::string& error);
// Reads a code (or a link holding one) into `grid`, a fresh grid of 17 rows
// and 12 columns. False with a one-line `error` for text that is no code, a damaged
// or cut code, one from a newer version, or a grid outside the limits; then
// `grid` is left as it was.
[[nodiscard]] bool decodeShareCode(std::string_view text, game::LevelGrid& grid,
                                   std::string& error);

// The code in pasted text: after the link's marker when there is one, without
// surrounding blanks.
[[nodiscard]] std::string_view shareCodeIn(std::string_view text);

// Base64url without padding, and back (false for any other character or a
// length no encoding has).
[[nodiscard]] std::string base64UrlEncode(std::span<const std::uint8_t> bytes);
[[nodiscard]] bool base64UrlDecode(std::string_view text, std::vector<std::uint8_t>& bytes);
// CRC-32 (the polynomial of zlib and PNG).
[[nodiscard]] std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace editor
