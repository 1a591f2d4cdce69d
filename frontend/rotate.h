#pragma once
// Turns its object at constant angular speeds (degrees per second) about the
// object's own axes, scaled by the frame time, so it stands still in a pause.

#include "platform/core/component.h"

namespace frontend {

class rotate : public platform::Component {
  public:
    // --- Design names: kept as the game's design spells them ---
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // --- end of design names ---

  protected:
    void onUpdate() override;
};

}  // namespace frontend
