#pragma once
// Every class-wide value of the game's rules and play (events, counters, the
// score and level that outlive scene loads) lives in one struct. The classes
// name their statics as references into it, so resetStaticState() resets all
// of them by assigning a fresh struct: a new static added here cannot be
// forgotten by a reset. Only the class that names a field touches it.

#include <vector>

#include "platform/core/event.h"

namespace play {
class Ball;
class Collectable;
}  // namespace play

namespace game {

class Brick;

struct ClassState {
    // Ball
    platform::Event<play::Ball&> onBallDeath;
    platform::Event<play::Ball&> onLightningBallEnable;
    platform::Event<play::Ball&> onLightningBallDisable;
    // Collectable
    platform::Event<play::Collectable&> onCaught;
    // Brick
    platform::Event<Brick&> onBrickDestruction;
    int bricksHit = 0;
    // BricksManager
    platform::Event<> onLevelLoaded;
    int globalLevel = 0;
    // GameManager
    platform::Event<int> onLiveLost;
    // UIManager
    int globalScore = 0;
};

inline ClassState classState;

// Sets every class-wide value of game/ and play/ back to its value at program
// start (every static event loses its handlers).
inline void resetStaticState() {
    classState = ClassState{};
}

}  // namespace game
