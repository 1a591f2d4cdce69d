/*
 * Keeps the audio source found at start and hands it the shared volume on each update.
 */
#include "frontend/music_volume.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace frontend {

void MusicVolume::onStart() {
    audioSrc = gameObject().getComponent<platform::AudioSource>();
}

void MusicVolume::onUpdate() {
    audioSrc->setVolume(musicVolume);
}

}  // namespace frontend
