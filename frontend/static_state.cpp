#include "frontend/static_state.h"

#include "frontend/game_controller.h"
#include "frontend/music_volume.h"

namespace frontend {

void resetStaticState() {
    // The scene flow, the pause and the animators keep nothing class-wide:
    // the kept canvas is found by its tag, the sky angle comes from the clock.
    MusicVolume::musicVolume = MusicVolume::kDefaultVolume;
    GameController::pendingScores.clear();
}

}  // namespace frontend
