#pragma once
// Offline rendering of clips, for listening to them and checking them.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

// The whole clip as interleaved stereo float at its own sample rate.
[[nodiscard]] std::vector<float> renderSamples(const AudioClip& clip);

// Writes the clip as a 16-bit stereo PCM WAV file at its own sample rate.
// On failure returns false and `error` says why.
[[nodiscard]] bool renderToWav(const AudioClip& clip, const std::filesystem::path& file,
                               std::string& error);

}  // namespace platform
