#include "frontend/audio_manager.h"

#include <cmath>

#include "frontend/play_time_text.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/text_label.h"

namespace frontend {

void AudioManager::onStart() {
    source = gameObject().getComponent<platform::AudioSource>();
    PlayMusic();
}

void AudioManager::PlayMusic() {
    if (!source) source = gameObject().getComponent<platform::AudioSource>();
    if (musicClips.empty() || source->isPlaying()) return;
    // The watcher finds the source silent at once and moves on to the next
    // clip, so step back one first: the current clip plays from its start.
    currentTrack =
        currentTrack - 1 < 0 ? static_cast<int>(musicClips.size()) - 1 : currentTrack - 1;
    stopSequences(kWatcherName);
    startSequence(WaitForMusicEnd(), kWatcherName);
}

void AudioManager::NextTitle() {
    if (musicClips.empty()) return;
    const int last = static_cast<int>(musicClips.size()) - 1;
    playTrack(currentTrack + 1 > last ? 0 : currentTrack + 1);
}

void AudioManager::PreviousTitle() {
    if (musicClips.empty()) return;
    const int last = static_cast<int>(musicClips.size()) - 1;
    playTrack(currentTrack - 1 < 0 ? last : currentTrack - 1);
}

void AudioManager::playTrack(int track) {
    if (!source) source = gameObject().getComponent<platform::AudioSource>();
    source->stop();
    currentTrack = track;
    source->setClip(musicClips[static_cast<std::size_t>(currentTrack)]);
    source->play();
    ShowTitleTxt();
    // Exactly one watcher: the one of the clip now playing.
    stopSequences(kWatcherName);
    startSequence(WaitForMusicEnd(), kWatcherName);
}

void AudioManager::StopMusic() {
    if (!source) source = gameObject().getComponent<platform::AudioSource>();
    source->stop();
    stopSequences(kWatcherName);
    // Stopped reads as stopped: back at the start of the clip (a label that
    // never showed a clip stays empty).
    playTime = 0;
    if (!clipTimeText->text().empty()) ShowPlayTime();
}

bool AudioManager::running() const {
    return runningSequences() > 0;
}

void AudioManager::MuteMusic() {
    if (!source) source = gameObject().getComponent<platform::AudioSource>();
    source->setMute(!source->mute());
    muteImage->setActive(source->mute());
}

platform::Sequence AudioManager::WaitForMusicEnd() {
    while (true) {
        if (!source->isPlaying()) {
            NextTitle();
            co_return;
        }
        playTime = static_cast<int>(std::trunc(source->time()));
        ShowPlayTime();
        co_await platform::nextFrame();
    }
}

void AudioManager::ShowTitleTxt() {
    clipTitleText->setText(source->clip().name());
    fulLenght = static_cast<int>(std::trunc(source->clip().length()));
}

void AudioManager::ShowPlayTime() {
    clipTimeText->setText(playTimeText(playTime, fulLenght));
}

}  // namespace frontend
