#pragma once
// The drop catalogue: which power-ups destroyed bricks drop, and how often.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/singleton.h"
#include "platform/core/template.h"

namespace play {

class CollectableManager : public platform::Component,
                           public platform::Singleton<CollectableManager> {
  public:
    CollectableManager() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    std::vector<platform::Template> AvailableBuffs;
    std::vector<platform::Template> AvailableDebuffs;
    // Percentages, 0 to 100.
    float BuffChance = 0.0f;
    float DebuffChance = 0.0f;
    // --- end of design names ---

  protected:
    void onCreate() override { claimSingleton(this); }
    void onDestroy() override { releaseSingleton(this); }
};

}  // namespace play
