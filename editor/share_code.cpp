/*
 * Turns a level grid into a short text code and back. encodeShareCode lays out a version byte, a
 * row count, the cells as runs in row order and a CRC of all those bytes, then writes them as
 * URL-safe base64 behind a prefix. decodeShareCode goes the other way, checks the CRC before it
 * reads any cell, and fills a grid of its own, so the caller's grid changes only when every check
 * has passed.
 */
#include "editor/share_code.h"

#include <array>
#include <cctype>

namespace editor {
namespace {

// Value and run share one byte, four bits each. A run is stored less one, so 0 to 15 stands for 1
// to 16 cells.
constexpr int kMaxValue = 15;
constexpr int kMaxRun = 16;
constexpr std::size_t kHeaderBytes = 2;  // version, rows
constexpr std::size_t kCrcBytes = 4;

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int sextet(char c) {
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int lastRowWithBrick(const game::LevelGrid& grid) {
    int last = -1;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            if (grid.at(r, c) != 0) last = r;
    return last;
}

}  // namespace

// Three bytes become four characters, with no "=" padding: one byte left over gives two
// characters, two give three. The reserve rounds up to match, so 4 bytes reserve (16 + 2) / 3 = 6.
std::string base64UrlEncode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(v >> shift) & 63];
    }
    const std::size_t left = bytes.size() - i;
    if (left == 1) {
        const std::uint32_t v = bytes[i] << 16;
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
    } else if (left == 2) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
    }
    return text;
}

bool base64UrlDecode(std::string_view text, std::vector<std::uint8_t>& bytes) {
    // A single character beyond a group of four carries 6 bits, too few for a byte, so no encoded
    // text has this length.
    if (text.size() % 4 == 1) return false;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = sextet(c);
        if (v < 0) return false;
        // Old bits simply shift out at the top. Only the low count bits are still waiting, and
        // count is below 8 after each character.
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
        }
    }
    // Bits left over that no byte holds must be zero, so each code has one text.
    if ((bits & ((1u << count) - 1)) != 0) return false;
    bytes = std::move(out);
    return true;
}

// The reflected CRC-32 that zlib and PNG use, taken a byte at a time through a table built on the
// first call. setBestKey depends on it too, so a change here would invalidate existing codes and
// also lose the best scores stored under old keys.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string_view shareCodeIn(std::string_view text) {
    // The last marker wins, so a whole link, or a message ending in one, can be pasted. Text
    // without a marker is taken as the code itself.
    const std::size_t marker = text.rfind(kShareLinkMarker);
    if (marker != std::string_view::npos) text.remove_prefix(marker + kShareLinkMarker.size());
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool encodeShareCode(const game::LevelGrid& grid, std::string& code, std::string& error) {
    // Fewer rows are accepted, but decodeShareCode makes a grid of kShareRows rows, so a shorter
    // grid comes back taller.
    if (grid.rows() > kShareRows || grid.cols() != kShareCols) {
        error = "Only a grid of 12 columns and at most 17 rows can be shared";
        return false;
    }
    // Empty rows below the last brick are left out. A grid without bricks gives -1 + 1 = 0 rows
    // and no cell bytes.
    const int rows = lastRowWithBrick(grid) + 1;
    std::vector<std::uint8_t> bytes{kShareCodeVersion, static_cast<std::uint8_t>(rows)};
    int value = -1;
    int run = 0;
    const auto flush = [&] {
        if (run > 0) bytes.push_back(static_cast<std::uint8_t>((value << 4) | (run - 1)));
        run = 0;
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            const int v = grid.at(r, c);
            if (v < 0 || v > kMaxValue) {
                error = "A brick of " + std::to_string(v) + " hit points cannot be shared";
                return false;
            }
            // The starting value of -1 matches no cell, so the first one opens a run and flush has
            // nothing to write. Runs carry on across row ends: two full rows of 2 are 24 cells,
            // written as 0x2F (16 cells) and 0x27 (8 cells).
            if (v != value || run == kMaxRun) {
                flush();
                value = v;
            }
            ++run;
        }
    }
    flush();
    const std::uint32_t crc = crc32(bytes);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>((crc >> shift) & 0xFF));
    code = std::string(kShareCodePrefix) + base64UrlEncode(bytes);
    return true;
}

bool decodeShareCode(std::string_view text, game::LevelGrid& grid, std::string& error) {
    constexpr int rows = kShareRows;
    constexpr int cols = kShareCols;
    auto refuse = [&error](std::string why) {
        error = std::move(why);
        return false;
    };
    if (text.size() > kShareCodeLimit) return refuse("The code is too long to be a level");
    const std::string_view code = shareCodeIn(text);
    if (code.empty()) return refuse("There is no code to import");
    if (!code.starts_with(kShareCodePrefix)) return refuse("This is not a level code");
    std::vector<std::uint8_t> bytes;
    if (!base64UrlDecode(code.substr(kShareCodePrefix.size()), bytes))
        return refuse("The code is damaged (a character does not belong)");
    // This must come before the reads of bytes[0] and bytes[1] and before the subtraction for
    // body, which would wrap around on a shorter code.
    if (bytes.size() < kHeaderBytes + kCrcBytes) return refuse("The code is cut short");
    // Tested before the CRC, so a code of a later version gets this message whatever its remaining
    // bytes hold.
    if (bytes[0] > kShareCodeVersion)
        return refuse("The code comes from a newer version of the game");
    if (bytes[0] != kShareCodeVersion) return refuse("This is not a level code");
    const std::size_t body = bytes.size() - kCrcBytes;
    std::uint32_t stored = 0;
    // Highest byte first, the order in which encodeShareCode appends it.
    for (std::size_t i = body; i < bytes.size(); ++i) stored = (stored << 8) | bytes[i];
    if (stored != crc32(std::span(bytes).first(body)))
        return refuse("The code is damaged or cut short (its check does not match)");

    const int codeRows = bytes[1];
    if (codeRows > rows)
        return refuse("The level has " + std::to_string(codeRows) + " rows, more than " +
                      std::to_string(rows));
    game::LevelGrid read(rows, cols);
    const int cells = codeRows * cols;
    int at = 0;
    for (std::size_t i = kHeaderBytes; i < body; ++i) {
        const int value = bytes[i] >> 4;
        const int run = (bytes[i] & 0x0F) + 1;
        // Checked before the run is written, so no cell lands beyond the stated rows. With one
        // row, a run of 4 starting at cell 10 would reach 14 of 12 and is refused.
        if (at + run > cells) return refuse("The level's rows hold more cells than 12 columns");
        for (int k = 0; k < run; ++k, ++at) read.set(at / cols, at % cols, value);
    }
    if (at != cells) return refuse("The level's rows are incomplete");
    grid = std::move(read);
    return true;
}

}  // namespace editor
