#pragma once
// Playback state of one AudioSource, shared between the component and the
// mixer. The component may go (its object removed) while the mixer still
// fades out what it was playing, hence the shared ownership.

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace platform::detail {

// A position in a clip being mixed, with the gain last applied to it; the
// mixer glides that gain toward its target so changes never click.
struct Playhead {
    AudioClip clip;
    double position = 0.0;  // in frames of the clip
    float gain = 0.0f;
};

struct OneShot {
    Playhead head;
    float volumeScale = 1.0f;
};

struct SourceState {
    std::weak_ptr<const ComponentLife> owner;

    Playhead main;  // main.clip is the source's clip
    bool playing = false;
    bool seekPending = false;
    bool mute = false;
    bool loop = false;
    bool playOnCreate = false;
    float volume = 1.0f;

    std::vector<OneShot> oneShots;
    // Sound cut off by a stop or a jump, fading out over a few milliseconds.
    std::vector<Playhead> tails;

    bool inMixer = false;

    [[nodiscard]] float targetGain() const { return mute ? 0.0f : volume; }
    [[nodiscard]] bool audible() const { return playing || !oneShots.empty() || !tails.empty(); }
    [[nodiscard]] bool ownerGone() const {
        auto life = owner.lock();
        return !life || life->removed;
    }
    // Keeps what `main` was playing as a fading tail (only the mixer ever
    // ramped its gain up, so a source that was never mixed leaves nothing).
    void cutMain() {
        if (playing && main.gain > 0.0f) tails.push_back(main);
    }
};

}  // namespace platform::detail
