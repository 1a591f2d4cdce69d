/*
 * Turns level text into grids of hit points and back. The reader goes through the text once,
 * filling one working grid that a "--" line stores and replaces, and hands the levels over only
 * when the whole text has passed. The first bad row, field or level count ends the read with an
 * error. The writer drops trailing zeros, which the reader's fresh grids supply again.
 */
#include "game/level_file.h"

#include <cctype>
#include <charconv>

namespace game {
namespace {

std::string_view trimmed(std::string_view s) {
    // isspace is undefined for negative values other than EOF, which a plain char can hold for
    // bytes above 127, hence the cast.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal integer with an optional sign; nothing else may follow.
bool parseInteger(std::string_view field, int& out) {
    std::string_view digits = trimmed(field);
    // from_chars reads a minus but no plus; after a plus only digits may come ("+-5" is none).
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits.front())))
            return false;
    }
    if (digits.empty()) return false;
    const char* end = digits.data() + digits.size();
    auto [p, ec] = std::from_chars(digits.data(), end, out);
    // from_chars stops at the first character it can't use: "3x" yields 3 with p short of end and
    // is refused. A number too large for int sets ec.
    return ec == std::errc() && p == end;
}

std::string quoted(std::string_view s) {
    constexpr std::size_t kShown = 20;
    std::string text(s.substr(0, kShown));
    if (s.size() > kShown) text += "...";
    return "\"" + text + "\"";
}

// The fields of a row line; empty fields hold no column.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) comma = line.size();
        std::string_view field = line.substr(start, comma - start);
        // Skipped fields shift the later ones left: "1,,2" gives two fields, so the 2 lands in
        // column 1. An empty cell has to be written as 0.
        if (!field.empty()) fields.push_back(field);
        start = comma + 1;
    }
    return fields;
}

}  // namespace

bool parseLevelFile(std::string_view text, std::string_view sourceName, LevelFile& file,
                    std::string& error, LevelLimits limits) {
    LevelFile result;
    // Returns false so that a caller can return its result directly; levels already read are
    // discarded with it.
    auto fail = [&](int line, std::string reason) {
        file = {};
        error = describe({line, std::move(reason)}, sourceName);
        return false;
    };

    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    constexpr std::size_t kWarningsShown = 10;
    int emptyLevels = 0;
    LevelGrid current(limits.maxRows, limits.maxCols);
    bool hasBricks = false;
    int row = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // A line of blanks (a carriage return left by a CR LF file) counts as empty.
        if (trimmed(line).empty()) continue;

        // Tested before the fields are split, so "--" anywhere closes the level: "1,2 --" adds no
        // row.
        if (line.find("--") != std::string_view::npos) {
            if (static_cast<int>(result.levels.size()) >= limits.maxLevels)
                return fail(lineNumber, "the file holds more than " +
                                            std::to_string(limits.maxLevels) + " levels");
            // Counting goes on past the ten warnings kept, because the closing summary needs the
            // full total.
            if (!hasBricks && ++emptyLevels <= static_cast<int>(kWarningsShown)) {
                std::string reason = "level " + std::to_string(result.levels.size() + 1) +
                                     " has no bricks; it counts as cleared at once";
                if (trimmed(line).find_first_not_of('-') != std::string_view::npos)
                    reason += " (a row on a \"--\" line is not read)";
                result.warnings.push_back({lineNumber, std::move(reason)});
            }
            result.levels.push_back(current);
            // A fresh grid keeps this level's cells out of the next one.
            current = LevelGrid(limits.maxRows, limits.maxCols);
            hasBricks = false;
            row = 0;
            continue;
        }

        const auto fields = fieldsOf(line);
        // row is the index about to be filled: with a limit of 17, rows 0 to 16 pass and an
        // eighteenth fails before set() is reached.
        if (row >= limits.maxRows)
            return fail(lineNumber, "a level has more than " + std::to_string(limits.maxRows) +
                                        " rows (end it with a \"--\" line)");
        if (static_cast<int>(fields.size()) > limits.maxCols)
            return fail(lineNumber, "the row has " + std::to_string(fields.size()) +
                                        " fields, more than " + std::to_string(limits.maxCols));
        for (std::size_t col = 0; col < fields.size(); ++col) {
            int hitPoints = 0;
            if (!parseInteger(fields[col], hitPoints))
                return fail(lineNumber, "field " + std::to_string(col + 1) + " " +
                                            quoted(fields[col]) + " is not an integer");
            current.set(row, static_cast<int>(col), hitPoints);
            // Zero and negative values are accepted as cells but don't make a brick.
            hasBricks = hasBricks || hitPoints >= 1;
        }
        ++row;
    }

    // With 13 empty levels, ten are named and this adds "and 3 more", placed at the last line
    // read. The test also keeps the unsigned subtraction from wrapping.
    if (emptyLevels > static_cast<int>(kWarningsShown))
        result.warnings.push_back({lineNumber, "and " +
                                                   std::to_string(emptyLevels - kWarningsShown) +
                                                   " more levels without bricks"});
    if (result.levels.empty()) {
        if (lineNumber == 0) return fail(1, "the level file is empty");
        return fail(lineNumber, "the file holds no level (no line with \"--\" ends one)");
    }
    // Rows after the last "--" are still in the working grid and are dropped here, yet they were
    // checked: a bad field among them rejects the file.
    file = std::move(result);
    return true;
}

std::string writeLevelFile(const std::vector<LevelGrid>& levels) {
    std::string text;
    for (const LevelGrid& grid : levels) {
        // Stays -1 for a grid of zeros, which is then written as its "--" line alone.
        int lastRow = -1;
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c)
                if (grid.at(r, c) != 0) lastRow = r;
        for (int r = 0; r <= lastRow; ++r) {
            int lastCol = 0;  // an empty row still needs one field to hold its place
            for (int c = 0; c < grid.cols(); ++c)
                if (grid.at(r, c) != 0) lastCol = c;
            // Cells 0,3,0,0 give lastCol 1 and the text "0,3"; the leading zero must stay to hold
            // its column.
            for (int c = 0; c <= lastCol; ++c) {
                if (c > 0) text += ',';
                text += std::to_string(grid.at(r, c));
            }
            text += '\n';
        }
        text += "--\n";
    }
    return text;
}

std::string describe(const LevelFileNote& note, std::string_view sourceName) {
    return std::string(sourceName) + ":" + std::to_string(note.line) + ": " + note.reason;
}

}  // namespace game
