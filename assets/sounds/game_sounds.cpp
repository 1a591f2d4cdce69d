/*
 * Finds a sound by name in two sources in turn: a fixed table pairing names with builder
 * functions, then the titles of a freshly composed playlist. The lookup builds just the matching
 * table entry, but reaching the playlist composes all its tracks.
 */
#include "assets/sounds/game_sounds.h"

#include <array>

namespace sounds {

namespace {

struct NamedSound {
    std::string_view name;
    platform::AudioClip (*make)();
};

// The sounds rendered on request, each by the name its clip carries; the
// music tracks follow, named by their titles.
constexpr std::array kSounds{
    NamedSound{"ping", brickBreak},      NamedSound{"paddle", paddleHit},
    NamedSound{"volley", gunVolley},     NamedSound{"click", menuClick},
    NamedSound{"knock", brickKnock},     NamedSound{"wall", wallBounce},
    NamedSound{"buff", buffCaught},      NamedSound{"debuff", debuffCaught},
    NamedSound{"lost", ballLost},        NamedSound{"life", lifeLost},
    NamedSound{"cleared", levelCleared}, NamedSound{"gameover", gameOver},
    NamedSound{"victory", victory},      NamedSound{"intro", introTrack},
};

}  // namespace

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const NamedSound& sound : kSounds) out.emplace_back(sound.name);
    for (const auto& clip : musicPlaylist()) out.push_back(clip.name());
    return out;
}

platform::AudioClip byName(std::string_view name) {
    for (const NamedSound& sound : kSounds)
        if (sound.name == name) return sound.make();
    // Titles are read from the clips themselves, so a new track needs no entry above. An unknown
    // name costs a whole playlist before the empty clip is returned.
    for (auto& clip : musicPlaylist())
        if (clip.name() == name) return clip;
    return {};
}

}  // namespace sounds
