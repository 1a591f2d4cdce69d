#include "assets/sounds/game_sounds.h"

namespace sounds {

std::vector<std::string> names() {
    std::vector<std::string> out = {"ping",    "paddle",   "volley",  "click", "knock",
                                    "wall",    "buff",     "debuff",  "lost",  "life",
                                    "cleared", "gameover", "victory", "intro"};
    for (const auto& clip : musicPlaylist()) out.push_back(clip.name());
    return out;
}

platform::AudioClip byName(std::string_view name) {
    if (name == "ping") return brickBreak();
    if (name == "paddle") return paddleHit();
    if (name == "volley") return gunVolley();
    if (name == "click") return menuClick();
    if (name == "knock") return brickKnock();
    if (name == "wall") return wallBounce();
    if (name == "buff") return buffCaught();
    if (name == "debuff") return debuffCaught();
    if (name == "lost") return ballLost();
    if (name == "life") return lifeLost();
    if (name == "cleared") return levelCleared();
    if (name == "gameover") return gameOver();
    if (name == "victory") return victory();
    if (name == "intro") return introTrack();
    for (auto& clip : musicPlaylist())
        if (clip.name() == name) return clip;
    return {};
}

}  // namespace sounds
