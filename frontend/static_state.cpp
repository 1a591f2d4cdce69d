#include "frontend/static_state.h"

#include "frontend/game_controller.h"
#include "frontend/music_volume.h"

namespace frontend {

void resetStaticState() {
    MusicVolume::musicVolume = MusicVolume::kDefaultVolume;
    GameController::gameToEnter = false;
}

}  // namespace frontend
