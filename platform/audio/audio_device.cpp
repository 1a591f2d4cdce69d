/*
 * Wraps an SDL output device that is fed by queueing samples instead of by a callback. open()
 * starts the audio subsystem and then the device, and the destructor undoes both in reverse order.
 */
#include "platform/audio/detail/audio_device.h"

#include <SDL.h>

namespace platform::detail {

std::unique_ptr<AudioDevice> AudioDevice::open(int sampleRate, int channels, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 512;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = SDL_GetError();
        // Balances the successful init above, since no object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; without this, queued sound would never play.
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(id, channels));
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::queuedFrames() const {
    // Bytes to frames: in stereo a frame is 8 bytes, so 4096 bytes are 512 frames.
    return static_cast<int>(SDL_GetQueuedAudioSize(id_) / (sizeof(float) * channels_));
}

void AudioDevice::queue(std::span<const float> interleaved) {
    SDL_QueueAudio(id_, interleaved.data(), static_cast<Uint32>(interleaved.size_bytes()));
}

}  // namespace platform::detail
