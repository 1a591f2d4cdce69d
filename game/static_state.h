#pragma once
// The class-wide state of the game's rules and play (events, counters, the
// score and level that outlive scene loads), reset in one place. A new static
// in `game/` or `play/` is added here, so that no test fixture or program
// start can forget it.

namespace game {

// Clears every static event's handlers and sets every class-wide value back
// to its value at program start.
void resetStaticState();

}  // namespace game
