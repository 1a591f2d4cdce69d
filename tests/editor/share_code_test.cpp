/*
 * Checks the text codes that carry one level grid: grids come back unchanged, bad codes are
 * refused, and the base64url and CRC-32 helpers match known values. A code is "bx" followed by
 * base64url of a version byte, a row count, the runs of cells and a four-byte check. The refusal
 * tests take a good code apart, change its bytes and put it together again. With a fresh check,
 * such a code gets past the damage test and reaches the rule the case is about.
 */
#include "editor/share_code.h"

#include <gtest/gtest.h>

#include <random>

using game::LevelGrid;

namespace {

// Varies three things for each grid: the share of filled cells, the number of rows used and the
// highest strength. Zero rows give an empty grid, 17 rows can reach the last one, and strengths
// stay within 1 to 15.
LevelGrid randomGrid(std::mt19937& random) {
    LevelGrid grid(17, 12);
    const double fill = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    const int rows = std::uniform_int_distribution<int>(0, 17)(random);
    const int most = std::uniform_int_distribution<int>(1, 15)(random);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 12; ++c)
            if (std::uniform_real_distribution<double>(0.0, 1.0)(random) < fill)
                grid.set(r, c, std::uniform_int_distribution<int>(1, most)(random));
    return grid;
}

std::string codeOf(const LevelGrid& grid) {
    std::string code, error;
    EXPECT_TRUE(editor::encodeShareCode(grid, code, error)) << error;
    return code;
}

// The bytes of a code, and the code of bytes with or without a fresh check.
std::vector<std::uint8_t> bytesOf(const std::string& code) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(editor::base64UrlDecode(code.substr(2), bytes));
    return bytes;
}
std::string codeFromBytes(std::vector<std::uint8_t> bytes, bool freshCheck) {
    if (freshCheck) {
        // The last four bytes are the old check, so the input must hold at least four. Cutting
        // them off first makes the new sum cover the same bytes as the old one did.
        bytes.resize(bytes.size() - 4);
        const std::uint32_t crc = editor::crc32(bytes);
        // Highest byte first: 0xCBF43926 is appended as CB, F4, 39, 26.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
    return "bx" + editor::base64UrlEncode(bytes);
}

}  // namespace

TEST(ShareCode, RandomGridsComeBackCellForCell) {
    // The fixed seed gives the same sequence of numbers in each run, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        const LevelGrid grid = randomGrid(random);
        const std::string code = codeOf(grid);
        LevelGrid back(17, 12);
        std::string error;
        ASSERT_TRUE(editor::decodeShareCode(code, back, error)) << error << " " << code;
        ASSERT_EQ(back, grid) << code;
    }
}

TEST(ShareCode, IsShortForTypicalLevelsAndBoundedForTheFullest) {
    LevelGrid rows(17, 12);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 12; ++c) rows.set(r, c, 1 + r % 3);
    EXPECT_LE(codeOf(rows).size(), 30u) << codeOf(rows);
    // Neighbours within a row differ, so runs hardly save anything. The limit of 290 characters
    // leaves 288 after "bx", which hold 216 bytes, a little more than one for each of the 204
    // cells.
    LevelGrid checker(17, 12);
    for (int r = 0; r < 17; ++r)
        for (int c = 0; c < 12; ++c) checker.set(r, c, 1 + (r + c) % 2);
    EXPECT_LE(codeOf(checker).size(), 290u);
}

TEST(ShareCode, ReadsLinksAndBlanksAroundTheCode) {
    LevelGrid grid(17, 12);
    grid.set(3, 4, 5);
    const std::string code = codeOf(grid);
    for (const std::string& text :
         {code, "  " + code + "\n", "https://example.org/brixolan.html#level=" + code,
          "brixolan.html#level=" + code + " "}) {
        LevelGrid back(17, 12);
        std::string error;
        EXPECT_TRUE(editor::decodeShareCode(text, back, error)) << text << ": " << error;
        EXPECT_EQ(back, grid) << text;
    }
}

TEST(ShareCode, RefusesEveryBadImportWithOneLineAndKeepsTheGrid) {
    LevelGrid grid(17, 12);
    // The strength changes from cell to cell, so no two neighbours form a longer run.
    for (int c = 0; c < 12; ++c) grid.set(0, c, 1 + c % 4);
    const std::string good = codeOf(grid);
    const std::vector<std::uint8_t> bytes = bytesOf(good);

    // Replaces one byte of the good code: index 0 is the version and index 1 the row count.
    auto withByte = [&](std::size_t at, std::uint8_t value, bool freshCheck) {
        auto b = bytes;
        b[at] = value;
        return codeFromBytes(b, freshCheck);
    };
    std::vector<std::uint8_t> tooManyCells = bytes;
    // Goes in just before the four check bytes, as one more run after the row is already full.
    tooManyCells.insert(tooManyCells.end() - 4, 0x0F);
    std::vector<std::uint8_t> tooFewCells = bytes;
    // The fifth byte from the end is the last one before the check, so the row now lacks its final
    // cells.
    tooFewCells.erase(tooFewCells.end() - 5);

    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // Each text must fail for its own reason, not just fail. Where one character is changed, the
    // replacement depends on the old one: an A becomes B and anything else becomes A, so the code
    // is sure to differ.
    const Case cases[] = {
        {"empty", "", "no code"},
        {"blanks only", " \n ", "no code"},
        {"foreign text", "hello there", "not a level code"},
        {"a link without a code", "brixolan.html#level=", "no code"},
        {"a character outside base64url", good.substr(0, 6) + "*" + good.substr(7), "damaged"},
        {"a length no encoding has", good + "A", "damaged"},
        {"cut short", good.substr(0, good.size() - 3), "damaged"},
        {"only the prefix and a byte", "bxAQ", "cut short"},
        {"one character changed", good.substr(0, 5) + (good[5] == 'A' ? 'B' : 'A') + good.substr(6),
         "damaged"},
        {"a newer version", withByte(0, editor::kShareCodeVersion + 1, true), "newer version"},
        {"version zero", withByte(0, 0, true), "not a level code"},
        {"more rows than the grid has", withByte(1, 18, true), "more than 17"},
        {"runs past the rows", codeFromBytes(tooManyCells, true), "more cells"},
        {"runs short of the rows", codeFromBytes(tooFewCells, true), "incomplete"},
        {"oversized", "bx" + std::string(5000, 'A'), "too long"},
    };
    for (const Case& c : cases) {
        LevelGrid target(17, 12);
        // A brick in the very last cell makes it visible if a refused import clears the target or
        // writes part of a grid into it.
        target.set(16, 11, 9);
        const LevelGrid before = target;
        std::string error;
        EXPECT_FALSE(editor::decodeShareCode(c.text, target, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
        EXPECT_EQ(target, before) << c.name;
    }
}

TEST(ShareCode, RefusesToEncodeGridsOutsideItsLimits) {
    struct Case {
        const char* name;
        LevelGrid grid;
        int row, col, value;
    };
    // The first two grids have the wrong size but a valid brick; the other two have the right size
    // and a bad value. 16 is one more than the strongest brick used in the random grids above.
    const Case cases[] = {
        {"too many rows", LevelGrid(18, 12), 0, 0, 1},
        {"too few columns", LevelGrid(17, 11), 0, 0, 1},
        {"a brick too strong", LevelGrid(17, 12), 2, 2, 16},
        {"a negative cell", LevelGrid(17, 12), 2, 2, -1},
    };
    // Taken by value because the cell is set on the copy; the table itself is const.
    for (Case c : cases) {
        c.grid.set(c.row, c.col, c.value);
        std::string code, error;
        EXPECT_FALSE(editor::encodeShareCode(c.grid, code, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(ShareCode, Base64UrlMatchesKnownVectors) {
    // Lengths 0 to 4 cover each remainder of a division by three, and none of the results carries
    // padding. The last pair needs the two characters that differ from plain base64: the bits of
    // FB FF split into 62, 63 and 60, which are "-", "_" and "8".
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},        {"f", "Zg"},        {"fo", "Zm8"},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg"}, {"\xfb\xff", "-_8"},
    };
    for (auto [plain, encoded] : vectors) {
        const std::string p(plain);
        const std::vector<std::uint8_t> bytes(p.begin(), p.end());
        EXPECT_EQ(editor::base64UrlEncode(bytes), encoded);
        std::vector<std::uint8_t> back;
        EXPECT_TRUE(editor::base64UrlDecode(encoded, back)) << encoded;
        EXPECT_EQ(back, bytes) << encoded;
    }
    std::vector<std::uint8_t> ignored;
    // "Zg" and "Zh" share the eight bits of "f"; the last four bits are 0000 in the first and 0001
    // in the second. Accepting both would give the same bytes two spellings.
    EXPECT_FALSE(editor::base64UrlDecode("Zh", ignored)) << "bits left over must be zero";
    EXPECT_EQ(editor::crc32(std::vector<std::uint8_t>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}),
              0xCBF43926u);
}
