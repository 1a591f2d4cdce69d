/*
 * Stores the player's levels as two files, grids and names, matched by position. The grids decide:
 * loadMyLevels fails on bad grids but falls back to numbers for names it cannot read. saveMyLevels
 * writes the grids before the names and cleans each name by the same rules as loading, while
 * keepMyLevelsAside moves both files away under one shared number. setBestKey hashes the text that
 * would be saved, so it follows the grids and not the names.
 */
#include "editor/my_levels.h"

#include <cctype>
#include <cstdio>
#include <span>
#include <system_error>

#include "editor/share_code.h"
#include "game/level_file.h"
#include "platform/core/files.h"

namespace editor {
namespace {

// The span borrows the string's storage. A temporary may be passed, as saveMyLevels does, only
// because it lives until the end of the full expression that holds the call.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Blank lines are kept, since a line's position says which level it names: "A\n\nB\n" gives "A",
// "" and "B". The final line break adds no extra entry.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::string cleanLevelName(std::string_view name) {
    std::string kept;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size() && characters < kMaxNameLength;) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The lead byte gives the length: 0xC3 means 2 bytes, 0xE2 means 3, 0xF0 means 4. A stray
        // continuation byte (0x80 to 0xBF) also gets 2, but whole starts false for it, so it is
        // dropped.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (i + length > name.size()) break;  // a character cut off at the end
        bool whole = lead < 0x80 || lead >= 0xC0;
        for (std::size_t k = 1; k < length; ++k)
            whole = whole && (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
        const bool control = lead < 0x20 || lead == 0x7F;
        if (whole && !control) {
            kept.append(name.substr(i, length));
            ++characters;
        }
        // Only one byte is skipped after a broken sequence, so a good character right behind it
        // survives: of the bytes C3 41, the C3 goes and the "A" stays.
        i += whole ? length : 1;
    }
    // Trimming comes after the length cut, so blanks at the front use up part of the limit.
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!kept.empty() && blank(kept.back())) kept.pop_back();
    std::size_t lead = 0;
    while (lead < kept.size() && blank(kept[lead])) ++lead;
    return kept.substr(lead);
}

std::string defaultLevelName(int index) {
    return "LEVEL " + std::to_string(index + 1);
}

std::string levelsFileText(const std::vector<MyLevel>& levels) {
    std::vector<game::LevelGrid> grids;
    grids.reserve(levels.size());
    for (const MyLevel& level : levels) grids.push_back(level.grid);
    return game::writeLevelFile(grids);
}

bool loadMyLevels(const std::filesystem::path& folder, std::vector<MyLevel>& levels,
                  std::string& error) {
    levels.clear();
    const std::filesystem::path path = folder / kLevelsFileName;
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link goes on to the reader instead of
    // passing for an empty list.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
    const auto text = platform::readTextFile(path, platform::kTextFileLimit, error);
    if (!text) return false;
    // What a list with its last level deleted saves: no level at all.
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) return true;
    game::LevelFile file;
    game::LevelLimits limits{.maxRows = kGridRows, .maxCols = kGridCols, .maxLevels = kMaxLevels};
    if (!game::parseLevelFile(*text, kLevelsFileName, file, error, limits)) return false;

    std::vector<std::string> names;
    std::string ignored;  // names are a comfort: without them the levels go by number
    if (const auto namesText =
            platform::readTextFile(folder / kNamesFileName, platform::kTextFileLimit, ignored))
        names = linesOf(*namesText);
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        // In a names file with CRLF line ends each line still carries its "\r"; cleanLevelName
        // drops it as a control character.
        std::string name = i < names.size() ? cleanLevelName(names[i]) : std::string();
        if (name.empty()) name = defaultLevelName(static_cast<int>(i));
        levels.push_back({std::move(name), std::move(file.levels[i])});
    }
    return true;
}

bool saveMyLevels(const std::filesystem::path& folder, const std::vector<MyLevel>& levels,
                  std::string& error) {
    if (static_cast<int>(levels.size()) > kMaxLevels) {
        error = "MY LEVELS holds at most " + std::to_string(kMaxLevels) + " levels";
        return false;
    }
    if (!platform::createFolder(folder, error)) return false;
    // If this write fails, the names file has not been touched. Writing the names first could
    // leave new names beside old grids.
    if (!platform::writeFileAtomically(folder / kLevelsFileName, bytesOf(levelsFileText(levels)),
                                       error))
        return false;
    std::string names;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::string name = cleanLevelName(levels[i].name);
        // A level without a name still takes a line, or every later name would move up to the
        // wrong level.
        names += (name.empty() ? defaultLevelName(static_cast<int>(i)) : name) + "\n";
    }
    const bool namesKept =
        platform::writeFileAtomically(folder / kNamesFileName, bytesOf(names), error);
    if (!namesKept) error = "the levels were saved but not their names: " + error;
    platform::persistDataFolder();
    return namesKept;
}

bool keepMyLevelsAside(const std::filesystem::path& folder, std::filesystem::path& keptAs,
                       std::string& error) {
    std::error_code ec;
    // A number counts as free only when neither file has it, which keeps the pair together and
    // stops a rename from replacing a file kept earlier.
    for (int n = 1; n < 10000; ++n) {
        const std::string suffix = ".kept-" + std::to_string(n);
        const std::filesystem::path levels = folder / (std::string(kLevelsFileName) + suffix);
        const std::filesystem::path names = folder / (std::string(kNamesFileName) + suffix);
        if (std::filesystem::exists(std::filesystem::symlink_status(levels, ec)) ||
            std::filesystem::exists(std::filesystem::symlink_status(names, ec)))
            continue;
        std::filesystem::rename(folder / kLevelsFileName, levels, ec);
        if (ec) {
            error = "cannot move " + std::string(kLevelsFileName) + " aside: " + ec.message();
            return false;
        }
        // The names belong to the levels moved aside; without them a fresh list starts anyway.
        std::filesystem::rename(folder / kNamesFileName, names, ec);
        keptAs = levels;
        platform::persistDataFolder();
        return true;
    }
    error = "cannot move " + std::string(kLevelsFileName) + " aside: every kept name is taken";
    return false;
}

std::string setBestKey(const std::vector<MyLevel>& levels) {
    const std::string text = levelsFileText(levels);
    // Eight hex digits, padded with zeros, and the terminating null.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(crc32(bytesOf(text))));
    return std::string("MyLevelsBest-") + hex;
}

}  // namespace editor
