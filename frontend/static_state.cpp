#include "frontend/static_state.h"

namespace frontend {

void resetStaticState() {
    // The scene flow, the pause and the animators keep nothing class-wide:
    // the kept canvas is found by its tag, the sky angle comes from the clock.
}

}  // namespace frontend
