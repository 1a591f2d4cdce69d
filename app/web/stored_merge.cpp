#include "app/web/stored_merge.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/score_rows.h"
#include "game/ui_manager.h"

namespace app::web {
namespace {

struct Entry {
    int value;
    std::string name;
    std::int64_t id;
    [[nodiscard]] bool empty() const { return value == 0 && name.empty() && id == 0; }
    // One game's entry in both copies: its id and score (a name typed later
    // keeps both), or without an id its score and name.
    [[nodiscard]] bool sameAs(const Entry& e) const {
        return id != 0 ? id == e.id && value == e.value
                       : e.id == 0 && value == e.value && name == e.name;
    }
};

// Rows as stored: a store holds as many as it has values for.
std::size_t storedRows(const platform::SettingsStore& store) {
    constexpr std::size_t kMostRows = 64;
    std::size_t rows = 0;
    while (rows < kMostRows && store.hasKey(frontend::kHiScoreValuesKey + std::to_string(rows)))
        ++rows;
    return rows;
}

std::vector<Entry> entries(const platform::SettingsStore& store, std::size_t rows) {
    const frontend::ScoreRows read = frontend::readScoreRows(store, rows);
    std::vector<Entry> out;
    for (std::size_t i = 0; i < rows; ++i)
        if (Entry e{read.values[i], read.names[i], read.ids[i]}; !e.empty()) out.push_back(e);
    return out;
}

}  // namespace

bool mergeStoredScores(platform::SettingsStore& into, const platform::SettingsStore& from) {
    return into.transaction([&] {
        const std::size_t rows = std::max(storedRows(into), storedRows(from));
        // The other copy's entries first: among equal scores, they were stored earlier.
        std::vector<Entry> merged = entries(from, rows);
        for (Entry& e : entries(into, rows)) {
            const auto same = std::find_if(merged.begin(), merged.end(),
                                           [&](const Entry& m) { return m.sameAs(e); });
            if (same == merged.end())
                merged.push_back(std::move(e));
            else if (same->name.empty())
                same->name = std::move(e.name);  // named in this copy only
        }
        std::stable_sort(merged.begin(), merged.end(),
                         [](const Entry& a, const Entry& b) { return a.value > b.value; });
        merged.resize(rows, Entry{0, "", 0});
        frontend::ScoreRows table;
        for (const Entry& e : merged) {
            table.values.push_back(e.value);
            table.names.push_back(e.name);
            table.ids.push_back(e.id);
        }
        // The transaction's result reports a refused write.
        if (rows > 0) frontend::writeScoreRows(into, table);
        // New ids stay above every id either copy gave.
        const auto lastId = std::max(into.getInt(frontend::kHiScoreLastIdKey),
                                     from.getInt(frontend::kHiScoreLastIdKey));
        if (lastId > 0) (void)into.setInt(frontend::kHiScoreLastIdKey, lastId);
        const auto best = std::max(into.getInt(game::UIManager::kHighScoresKey),
                                   from.getInt(game::UIManager::kHighScoresKey));
        if (best > 0) (void)into.setInt(game::UIManager::kHighScoresKey, best);
    });
}

}  // namespace app::web
