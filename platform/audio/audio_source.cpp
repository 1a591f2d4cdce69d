#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/detail/source_state.h"
#include "platform/core/world.h"

namespace platform {

AudioSource::AudioSource() : state_(std::make_shared<detail::SourceState>()) {
    disableFrameCalls();
    state_->owner = lifeToken();
}

AudioSource::AudioSource(AudioClip clip, bool playOnCreate) : AudioSource() {
    state_->main.clip = std::move(clip);
    state_->playOnCreate = playOnCreate;
}

AudioSource::~AudioSource() {
    // The mixer may hold the state a little longer; it must not play on.
    state_->playing = false;
    state_->oneShots.clear();
}

const AudioClip& AudioSource::clip() const {
    return state_->main.clip;
}

void AudioSource::setClip(AudioClip clip) {
    state_->cutMain();
    state_->playing = false;
    state_->seekPending = false;
    state_->main = detail::Playhead{std::move(clip), 0.0, 0.0f};
}

void AudioSource::play() {
    detail::SourceState& s = *state_;
    if (!s.main.clip || !isActiveAndEnabled()) return;
    if (!s.seekPending) {
        s.cutMain();
        s.main.position = 0.0;
        // A clip starts from silence, so it starts at full gain: no fade-in
        // softens its attack.
        s.main.gain = s.targetGain();
    } else if (!s.playing) {
        // Starting somewhere inside the clip: fade in unless at its start.
        s.main.gain = s.main.position > 0.0 ? 0.0f : s.targetGain();
    }
    s.seekPending = false;
    s.playing = true;
    attachToMixer();
}

void AudioSource::stop() {
    detail::SourceState& s = *state_;
    s.cutMain();
    for (auto& shot : s.oneShots)
        if (shot.head.gain > 0.0f) s.tails.push_back(shot.head);
    s.oneShots.clear();
    s.playing = false;
    s.seekPending = false;
    s.main.position = 0.0;
}

bool AudioSource::isPlaying() const {
    return state_->playing;
}

float AudioSource::time() const {
    const detail::Playhead& m = state_->main;
    return m.clip ? static_cast<float>(m.position / m.clip.sampleRate()) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    detail::SourceState& s = *state_;
    if (!s.main.clip) return;
    const double frames = static_cast<double>(s.main.clip.frameCount());
    // Whole frames keep the mixer on its plain copying path.
    const double target = std::clamp(
        std::round(static_cast<double>(seconds) * s.main.clip.sampleRate()), 0.0, frames);
    if (s.playing) {
        // A jump mid-sound: the old place fades out while the new one fades in.
        s.cutMain();
        s.main.gain = 0.0f;
    }
    s.main.position = target;
    s.seekPending = true;
}

bool AudioSource::mute() const {
    return state_->mute;
}
void AudioSource::setMute(bool mute) {
    state_->mute = mute;
}
float AudioSource::volume() const {
    return state_->volume;
}
void AudioSource::setVolume(float volume) {
    state_->volume = std::clamp(volume, 0.0f, 1.0f);
}
bool AudioSource::loop() const {
    return state_->loop;
}
void AudioSource::setLoop(bool loop) {
    state_->loop = loop;
}
bool AudioSource::playOnCreate() const {
    return state_->playOnCreate;
}
void AudioSource::setPlayOnCreate(bool play) {
    state_->playOnCreate = play;
}

void AudioSource::playOneShot(float volumeScale) {
    playOneShot(state_->main.clip, volumeScale);
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    state_->oneShots.push_back({detail::Playhead{clip, 0.0, state_->targetGain() * scale}, scale});
    attachToMixer();
}

void AudioSource::playDetached(float volumeScale) {
    if (!state_->main.clip || !isActiveAndEnabled() || state_->mute) return;
    if (Audio* audio = world().module<Audio>())
        audio->playDetached(state_->main.clip,
                            state_->volume * std::clamp(volumeScale, 0.0f, 1.0f));
}

int AudioSource::oneShotCount() const {
    return static_cast<int>(state_->oneShots.size());
}

void AudioSource::onEnable() {
    if (state_->playOnCreate) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::attachToMixer() {
    if (state_->inMixer) return;
    if (Audio* audio = world().module<Audio>()) audio->attach(state_);
}

}  // namespace platform
