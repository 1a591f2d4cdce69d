#pragma once
// The music player: plays a playlist in order on the audio source of its own
// object, wrapping from the last clip to the first, and shows the clip's title
// and "m:ss/m:ss" time in two labels. The buttons of the sound panel call the
// playback operations.
//
// One end-of-clip watcher ("WaitForMusicEnd") runs while the player is
// running; it waits for frames, not game time, so the music goes on through
// a pause. A source that falls silent for any reason (the clip ended, or
// something stopped it) counts as the end of the clip.

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
class GameObject;
class TextLabel;
}  // namespace platform

namespace frontend {

class AudioManager : public platform::Component {
  public:
    static constexpr const char* kWatcherName = "WaitForMusicEnd";

    AudioManager() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    std::vector<platform::AudioClip> musicClips;
    platform::Ref<platform::TextLabel> clipTitleText;
    platform::Ref<platform::TextLabel> clipTimeText;
    platform::ObjectRef muteImage;

    // Plays the current clip from its start, unless the source already plays.
    void PlayMusic();
    void NextTitle();
    void PreviousTitle();
    // Stops playback and the watcher; the time label reads 0:00 again.
    void StopMusic();
    // Toggles mute; the mute picture shows exactly while muted.
    void MuteMusic();
    // --- end of design names ---

    // A clip plays (or is about to, the watcher running): not stopped.
    [[nodiscard]] bool running() const;

    [[nodiscard]] int currentTrackIndex() const { return currentTrack; }

  protected:
    void onStart() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    platform::Sequence WaitForMusicEnd();
    void ShowTitleTxt();
    void ShowPlayTime();

    platform::AudioSource* source = nullptr;
    int currentTrack = 0;
    int fulLenght = 0;
    int playTime = 0;
    // --- end of design names ---

    void playTrack(int track);
};

}  // namespace frontend
