#pragma once
// The class-wide state of the front end (the music volume, the pending
// high-score offers), reset in one place. A new static in `frontend/` is added
// here, so that no test fixture or program start can forget it.

namespace frontend {

// Sets every class-wide value of the front end back to its value at program
// start.
void resetStaticState();

}  // namespace frontend
