#include "frontend/new_leader_board.h"

#include <algorithm>

#include "frontend/score_rows.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/ui/text_label.h"

namespace frontend {

void newLeaderBoard::onStart() {
    if (!loaded_) Load();
}

void newLeaderBoard::Load() {
    if (hiScores.size() != hiScoreNameText.size())
        platform::log::warning(
            "High scores: " + std::to_string(hiScores.size()) + " score labels but " +
            std::to_string(hiScoreNameText.size()) + " name labels; showing " +
            std::to_string(std::min(hiScores.size(), hiScoreNameText.size())) + " rows");
    const std::size_t n = std::min(hiScores.size(), hiScoreNameText.size());
    ScoreRows rows = readScoreRows(world().settings(), n);
    hiscoreValues = std::move(rows.values);
    highScoreNames = std::move(rows.names);
    loaded_ = true;
    DrawScores();
}

int newLeaderBoard::CheckForHighScores(int value, const std::string& name) {
    if (!loaded_) Load();
    const auto n = static_cast<int>(hiscoreValues.size());
    int row = 0;
    while (row < n && hiscoreValues[static_cast<std::size_t>(row)] >= value) ++row;
    if (row == n) return -1;
    for (int i = n - 1; i > row; --i) {
        hiscoreValues[static_cast<std::size_t>(i)] = hiscoreValues[static_cast<std::size_t>(i - 1)];
        highScoreNames[static_cast<std::size_t>(i)] =
            highScoreNames[static_cast<std::size_t>(i - 1)];
    }
    hiscoreValues[static_cast<std::size_t>(row)] = value;
    highScoreNames[static_cast<std::size_t>(row)] = name;
    DrawScores();
    SaveScores();
    return row;
}

void newLeaderBoard::RenameEntry(int row, const std::string& name) {
    if (row < 0 || static_cast<std::size_t>(row) >= highScoreNames.size()) return;
    highScoreNames[static_cast<std::size_t>(row)] = name;
    DrawScores();
    SaveScores();
}

void newLeaderBoard::DrawScores() {
    for (std::size_t i = 0; i < hiscoreValues.size(); ++i) {
        hiScores[i]->setText(std::to_string(hiscoreValues[i]));
        hiScoreNameText[i]->setText(plainName(highScoreNames[i]));
    }
}

void newLeaderBoard::SaveScores() {
    if (!saveScoreRows(world().settings(), {hiscoreValues, highScoreNames}))
        platform::log::warning("High scores: the table could not be saved; the stored one stays");
}

std::string plainName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) continue;
        // C1 controls, U+0080..U+009F, are 0xC2 0x80..0x9F in UTF-8.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(name[i + 1]) <= 0x9F) {
            ++i;
            continue;
        }
        out += name[i];
    }
    return out;
}

}  // namespace frontend
