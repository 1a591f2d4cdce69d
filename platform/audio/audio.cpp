/*
 * Keeps the list of sounding sources and moves them on in one of two ways: mix() renders them to
 * samples, advance() only shifts their positions. endFrame picks the way by whether a device is
 * open, and with one it tops the queue up through topUpTo. Sources enter through attach and leave
 * through prune once they are no longer audible. Both ways first deal with sources whose owner has
 * gone, and both carry the master gain in appliedMaster_.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/detail/audio_device.h"
#include "platform/audio/detail/playhead_mixing.h"
#include "platform/audio/detail/source_state.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {

namespace {

// Clip frames passed per output frame: a 24000 Hz clip steps by 0.5, a 48000 Hz clip by 1.
double stepOf(const detail::Playhead& head) {
    return static_cast<double>(head.clip.sampleRate()) / Audio::kSampleRate;
}

// One-shots still heard move to the tails, which mixSource fades to zero, so a removed owner does
// not end its sound with a click. Those at zero gain are simply dropped. The list is then empty,
// so calling this again adds no second copy.
void silenceGoneOwner(detail::SourceState& s) {
    if (!s.ownerGone()) return;
    s.cutMain();
    s.playing = false;
    for (auto& shot : s.oneShots)
        if (shot.head.gain > 0.0f) s.tails.push_back(shot.head);
    s.oneShots.clear();
}

void mixSource(detail::SourceState& s, std::span<float> out, std::vector<float>& scratch) {
    silenceGoneOwner(s);
    if (s.playing &&
        detail::mixPlayhead(s.main, s.targetGain(), s.loop, stepOf(s.main), out, scratch)) {
        // The clip ran out: rewind and drop a pending seek, so that no old position is left on the
        // stopped source.
        s.playing = false;
        s.seekPending = false;
        s.main.position = 0.0;
    }
    std::erase_if(s.oneShots, [&](detail::OneShot& shot) {
        return detail::mixPlayhead(shot.head, s.targetGain() * shot.volumeScale, false,
                                   stepOf(shot.head), out, scratch);
    });
    const auto frames = static_cast<int>(out.size() / 2);
    std::erase_if(s.tails, [&](detail::Playhead& tail) {
        // Only as far as the fade lasts: past that the tail is silent anyway.
        const int fade = static_cast<int>(std::ceil(tail.gain / detail::kGainGlidePerFrame)) + 1;
        // A tail whose gain equals ten glide steps needs about eleven frames, so a large buffer is
        // not mixed to its end for it. The span holds two floats per frame, hence n * 2 below.
        const auto n = static_cast<std::size_t>(std::min(frames, fade));
        const bool ended =
            detail::mixPlayhead(tail, 0.0f, false, stepOf(tail), out.first(n * 2), scratch);
        return ended || tail.gain <= 0.0f;
    });
}

}  // namespace

// appliedMaster_ starts at its target, so a muted start is silent from the first sample instead of
// fading out. The upper lead is raised to deviceLead if the options give a smaller one, which
// keeps the range in order.
Audio::Audio(AudioOptions options)
    : options_(options),
      muted_(options.muted),
      appliedMaster_(options.muted ? 0.0f : 1.0f),
      lead_(options.deviceLead, std::max(options.deviceLead, options.maxDeviceLead)),
      ownLife_(std::make_shared<ComponentLife>()) {
    if (options_.deviceless) return;
    // The first frames (shaders compiled, first draws, looks made behind
    // them) run long and unevenly: the lead starts as after a stall.
    lead_.toppedUpAfter(Clock::kMaxFrameTime);
    std::string error;
    device_ = detail::AudioDevice::open(kSampleRate, kChannels, error);
    if (!device_) log::warning("Audio: no audio device (" + error + "), playing silent");
}

Audio::~Audio() = default;

bool Audio::hasDevice() const {
    return static_cast<bool>(device_);
}

void Audio::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::attach(const std::shared_ptr<detail::SourceState>& source) {
    // The flag keeps a source in the list once; listed twice, it would be mixed twice and move at
    // double speed. prune clears it, so a source that fell silent can join again.
    if (source->inMixer) return;
    source->inMixer = true;
    sources_.push_back(source);
}

void Audio::playDetached(const AudioClip& clip, float volume) {
    if (!clip) return;
    auto state = std::make_shared<detail::SourceState>();
    state->owner = ownLife_;
    state->volume = std::clamp(volume, 0.0f, 1.0f);
    // Starts at the target gain rather than at zero, so the opening of the sound is not faded in.
    state->oneShots.push_back({detail::Playhead{clip, 0.0, state->targetGain()}, 1.0f});
    attach(state);
}

int Audio::activeSourceCount() const {
    return static_cast<int>(std::count_if(sources_.begin(), sources_.end(),
                                          [](const auto& s) { return s->audible(); }));
}

// One-shots do not count here, only a main clip that is playing for an owner that still exists.
bool Audio::playsOnThroughLoad() const {
    return std::any_of(sources_.begin(), sources_.end(),
                       [](const auto& s) { return s->playing && !s->ownerGone(); });
}

void Audio::prune() {
    std::erase_if(sources_, [](const std::shared_ptr<detail::SourceState>& s) {
        if (s->audible()) return false;
        s->inMixer = false;
        return true;
    });
}

void Audio::mix(std::span<float> stereoOut) {
    std::fill(stereoOut.begin(), stereoOut.end(), 0.0f);
    for (auto& s : sources_) mixSource(*s, stereoOut, scratch_);

    const float target = muted_ ? 0.0f : masterVolume_;
    // Skipped only when the gain has settled at exactly 1. A settled lower volume still has to be
    // multiplied into every buffer.
    if (appliedMaster_ != target || target != 1.0f) {
        for (std::size_t i = 0; i + 1 < stereoOut.size(); i += 2) {
            const float delta = std::clamp(target - appliedMaster_, -detail::kGainGlidePerFrame,
                                           detail::kGainGlidePerFrame);
            // Snaps to the target within one step, so the glide ends exactly there and the check
            // above can skip later buffers. Both channels of a frame get the same gain.
            appliedMaster_ = std::abs(target - appliedMaster_) <= detail::kGainGlidePerFrame
                                 ? target
                                 : appliedMaster_ + delta;
            stereoOut[i] *= appliedMaster_;
            stereoOut[i + 1] *= appliedMaster_;
        }
    }
    limiter_.process(stereoOut);
    // Comes after mixing, since mixing is what ends playheads and uses up tails.
    prune();
}

void Audio::advance(double seconds) {
    // Leftover time carries over: 1/60 s gives 800 frames, while 0.00001 s gives 0.48 of a frame
    // and waits for later calls. The small epsilon below keeps a product just under a whole number
    // from losing a frame, and the clamp removes the tiny negative rest it can leave.
    pendingSeconds_ += std::max(0.0, seconds);
    // Whole output frames only, so positions stay on the clips' frames.
    const double frames = std::floor(pendingSeconds_ * kSampleRate + 1e-6);
    pendingSeconds_ = std::max(0.0, pendingSeconds_ - frames / kSampleRate);
    if (frames <= 0.0) return;
    // Nothing is heard on this path, so master and source gains jump to their targets and tails
    // are dropped instead of faded.
    appliedMaster_ = muted_ ? 0.0f : masterVolume_;
    for (auto& sp : sources_) {
        detail::SourceState& s = *sp;
        silenceGoneOwner(s);
        s.tails.clear();
        if (s.playing && detail::advancePlayhead(s.main, s.loop, frames * stepOf(s.main))) {
            s.playing = false;
            s.seekPending = false;
            s.main.position = 0.0;
        }
        if (s.playing) s.main.gain = s.targetGain();
        std::erase_if(s.oneShots, [&](detail::OneShot& shot) {
            shot.head.gain = s.targetGain() * shot.volumeScale;
            return detail::advancePlayhead(shot.head, false, frames * stepOf(shot.head));
        });
    }
    prune();
}

void Audio::endFrame(World& world) {
    if (!device_) {
        advance(world.clock().unscaledDeltaTime());
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // A default time point means no top-up has happened yet, so there is no interval to measure.
    if (lastTopUp_ != std::chrono::steady_clock::time_point{})
        lead_.toppedUpAfter(std::chrono::duration<double>(now - lastTopUp_).count());
    lastTopUp_ = now;
    // The scene just built starts its sounds in its first frame. When nothing
    // plays on through the load (the old scene's music went with it), a mix
    // now would queue silence where the new scene's music is to begin; so the
    // queue runs down for a frame instead, and the old music's fading end
    // meets the new music's start in the next top-up.
    const bool sceneBuilt = world.sceneLoadCount() != sceneLoads_;
    // Stored before the early return; otherwise each following frame would look like a new scene
    // and the queue would stay unfilled.
    sceneLoads_ = world.sceneLoadCount();
    if (sceneBuilt && !playsOnThroughLoad()) return;
    topUpTo(lead_.seconds());
}

void Audio::beforeSceneLoad(World&) {
    if (device_ && playsOnThroughLoad()) topUpTo(options_.maxDeviceLead);
}

void Audio::topUpTo(double seconds) {
    constexpr int kGranule = 256;
    const int wanted = static_cast<int>(seconds * kSampleRate) - device_->queuedFrames();
    if (wanted <= 0) return;
    // Rounds up to whole granules: a 0.06 s lead is 2880 frames, so with 1000 queued, 1880 are
    // wanted and 2048 are mixed. The queue exceeds the lead by at most 255 frames.
    const int frames = (wanted + kGranule - 1) / kGranule * kGranule;
    output_.resize(static_cast<std::size_t>(frames) * kChannels);
    mix(output_);
    device_->queue(output_);
}

}  // namespace platform
