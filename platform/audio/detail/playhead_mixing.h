#pragma once
// Mixing one playhead into an output buffer, and moving it on without sound.

#include <span>
#include <vector>

#include "platform/audio/detail/source_state.h"

namespace platform::detail {

// Gain changes glide by at most this much per output frame (about 5 ms from
// silence to full), so volume, mute and cuts never click.
inline constexpr float kGainGlidePerFrame = 1.0f / 256.0f;

// Adds out.size() / 2 stereo frames of `head` into `out`, reading the clip
// `step` clip frames per output frame, with the gain gliding toward
// `targetGain`. Returns true once a non-looping clip has reached its end.
bool mixPlayhead(Playhead& head, float targetGain, bool loop, double step, std::span<float> out,
                 std::vector<float>& scratch);

// Moves `head` on by `clipFrames`; returns true once a non-looping clip has
// reached its end.
bool advancePlayhead(Playhead& head, bool loop, double clipFrames);

}  // namespace platform::detail
