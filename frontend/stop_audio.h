#pragma once
// Silence on arrival: at creation stops every audio source on an active
// object of the loaded scenes (kept ones included), then removes its own
// object one second later.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
}

namespace frontend {

class stopAudio : public platform::Component {
  public:
    static constexpr float kLifetimeSeconds = 1.0f;

    stopAudio() { disableFrameCalls(); }

  protected:
    void onCreate() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    void StopAllAudio();
    // --- end of design names ---

    std::vector<platform::Ref<platform::AudioSource>> sources;
};

}  // namespace frontend
