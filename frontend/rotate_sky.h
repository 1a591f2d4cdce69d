#pragma once
// Turns the scene's sky: its "_Rotation" is the game time since the program
// started times rotSpeed, recomputed every frame, so the sky neither restarts
// on a scene load nor moves while the game is paused.

#include "platform/core/component.h"

namespace frontend {

class rotateSky : public platform::Component {
  public:
    // --- Design names: kept as the game's design spells them ---
    // Degrees per second of game time.
    float rotSpeed = 1.2f;
    // --- end of design names ---

  protected:
    void onUpdate() override;
};

}  // namespace frontend
