#pragma once
// The SDL audio device behind the mixer: a queue of 48 kHz stereo float
// samples that the main thread tops up; no callback thread of our own.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform::detail {

class AudioDevice {
  public:
    // Opens the default output device; nullptr and `error` when there is none.
    [[nodiscard]] static std::unique_ptr<AudioDevice> open(int sampleRate, int channels,
                                                           std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Frames queued and not yet handed to the hardware.
    [[nodiscard]] int queuedFrames() const;
    void queue(std::span<const float> interleaved);

  private:
    AudioDevice(std::uint32_t id, int channels) : id_(id), channels_(channels) {}
    std::uint32_t id_;
    int channels_;
};

}  // namespace platform::detail
