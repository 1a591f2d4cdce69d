#pragma once
// Every class-wide value of the front end (the music volume, the pending
// high-score offers) lives in one struct. The classes name their statics as
// references into it, so resetStaticState() resets all of them by assigning a
// fresh struct: a new static added here cannot be forgotten by a reset. Only
// the class that names a field touches it. The scene flow, the pause and the
// animators keep nothing class-wide: the kept canvas is found by its tag, the
// sky angle comes from the clock.

#include <vector>

namespace frontend {

struct ClassState {
    // MusicVolume: 0.7 at every program start, never stored.
    static constexpr float kDefaultMusicVolume = 0.7f;
    float musicVolume = kDefaultMusicVolume;
    // GameController
    std::vector<int> pendingScores;
};

inline ClassState classState;

// Sets every class-wide value of the front end back to its value at program
// start.
inline void resetStaticState() {
    classState = ClassState{};
}

}  // namespace frontend
