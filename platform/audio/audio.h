#pragma once
// The audio module: mixes every playing source of the world.
//
// With a device, the mixed sound goes to an SDL audio device (48 kHz stereo
// float). Mixing happens on the main thread at the end of each frame, which
// tops the device queue up to a short lead, so sources are never touched from
// another thread. The lead grows after a long frame to outlast one as long
// (detail/queue_lead.h), so that the device never runs dry between two
// top-ups. Playback positions then follow the mixed sound.
//
// Without a device (headless runs, tests, or no device found on a real run),
// nothing is heard and positions advance by the frame clock's unscaled frame
// time at the end of every frame, so playback is deterministic. Tests can
// also pull mixed samples themselves with mix().
//
// The mix passes a limiter last (detail/master_limiter.h): however many
// sources sound at once, no sample leaves past full scale, while a mix that
// stays below the limiter's ceiling passes untouched.
//
// Construction: world.addModule<platform::Audio>(platform::AudioOptions{...}).

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/detail/master_limiter.h"
#include "platform/audio/detail/queue_lead.h"
#include "platform/core/module.h"

namespace platform {

class AudioClip;
struct ComponentLife;
namespace detail {
struct SourceState;
class AudioDevice;
}  // namespace detail

struct AudioOptions {
    // No audio device: positions follow the frame clock (`--headless`, tests).
    bool deviceless = false;
    // Starts with the master mute on (`--mute`).
    bool muted = false;
    // How far ahead of the device the mixer keeps its queue, in seconds: at
    // least deviceLead, at most maxDeviceLead after long frames.
    double deviceLead = 0.06;
    double maxDeviceLead = 0.25;
};

class Audio : public Module {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    explicit Audio(AudioOptions options = {});
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // True while an audio device receives the mix.
    [[nodiscard]] bool hasDevice() const;

    // Master mute: everything plays on silently.
    [[nodiscard]] bool muted() const { return muted_; }
    void setMuted(bool muted) { muted_ = muted; }
    // Master volume 0..1 over every source (clamped).
    [[nodiscard]] float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);

    // Mixes the next frames of every playing source into `stereoOut`
    // (interleaved, overwritten; stereoOut.size() / 2 frames at kSampleRate)
    // and moves their positions on by as much.
    void mix(std::span<float> stereoOut);
    // Moves every playing source on by `seconds` without producing sound.
    void advance(double seconds);

    // Sources that are playing or have one-shots sounding.
    [[nodiscard]] int activeSourceCount() const;

    // Music that plays on through the load is queued as far ahead as the
    // lead may reach, to outlast the build and the new scene's first frames.
    void beforeSceneLoad(World& world) override;
    void endFrame(World& world) override;

    // Used by AudioSource: a source joins the mix when it starts playing.
    void attach(const std::shared_ptr<detail::SourceState>& source);
    // Plays a clip once at `volume` (0..1), owned by the module itself: it
    // finishes whatever happens to the source or scene that asked for it
    // (AudioSource::playDetached).
    void playDetached(const AudioClip& clip, float volume);

  private:
    void prune();
    // Mixes and queues enough that the device holds `seconds` of sound.
    void topUpTo(double seconds);
    // A source of a live object plays on (music kept across the load).
    [[nodiscard]] bool playsOnThroughLoad() const;

    AudioOptions options_;
    // Frame-clock time not yet worth a whole output frame.
    double pendingSeconds_ = 0.0;
    bool muted_ = false;
    float masterVolume_ = 1.0f;
    float appliedMaster_ = 1.0f;
    std::vector<std::shared_ptr<detail::SourceState>> sources_;
    std::vector<float> scratch_;
    std::vector<float> output_;
    std::unique_ptr<detail::AudioDevice> device_;
    detail::QueueLead lead_;
    std::chrono::steady_clock::time_point lastTopUp_{};
    std::int64_t sceneLoads_ = 0;
    detail::MasterLimiter limiter_{kSampleRate};
    // Owner of detached sounds: never removed, so they play to their end.
    std::shared_ptr<ComponentLife> ownLife_;
};

}  // namespace platform
