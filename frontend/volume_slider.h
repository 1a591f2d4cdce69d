#pragma once
// Sets one audio source's volume from a slider's value, every frame.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
class Slider;
}  // namespace platform

namespace frontend {

class VolumeSlider : public platform::Component {
  public:
    // --- Design names: kept as the game's design spells them ---
    platform::Ref<platform::Slider> volume;
    platform::Ref<platform::AudioSource> myMusic;
    // --- end of design names ---

  protected:
    void onUpdate() override;
};

}  // namespace frontend
