#pragma once
// The program-wide music volume: every MusicVolume sets the audio source on
// its own object to `musicVolume` each frame, so one value (0.7 at every
// program start, never stored) drives the music in every scene.

#include "frontend/static_state.h"
#include "platform/core/component.h"

namespace platform {
class AudioSource;
}

namespace frontend {

class MusicVolume : public platform::Component {
  public:
    // --- Design names: kept as the game's design spells them ---
    static constexpr float& musicVolume = classState.musicVolume;

    // No range check of its own: the audio source clamps to 0..1.
    static void SetVolume(float vol) { musicVolume = vol; }
    // --- end of design names ---

    static constexpr float kDefaultVolume = ClassState::kDefaultMusicVolume;

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    platform::AudioSource* audioSrc = nullptr;
    // --- end of design names ---
};

}  // namespace frontend
