#pragma once
// The class-wide state of the intro (the beat clock, the shared particle
// list, and what the choreography keeps between frames), reset in one place.
// A new static in `intro/` is added here, so that no test fixture or scene
// set-up can forget it.

namespace intro {

// Sets every class-wide value of the intro back to its value at program
// start and empties the particle list.
void resetStaticState();

}  // namespace intro
