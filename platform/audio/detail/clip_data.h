#pragma once
// What an AudioClip handle shares: either samples in memory or a generator
// with a small cache of generated blocks.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform::detail {

struct ClipData {
    // Generated blocks are this many frames long and aligned to multiples of it.
    static constexpr int kBlockFrames = 2048;
    // Enough for a handful of voices reading one clip at different places.
    static constexpr int kCachedBlocks = 8;

    struct CachedBlock {
        std::int64_t index = -1;
        std::uint64_t lastUse = 0;
        std::vector<float> stereo;
    };

    std::string name;
    int sampleRate = 0;
    int channels = 2;
    std::int64_t frames = 0;
    std::vector<float> samples;  // interleaved, `channels` per frame
    AudioClip::Generator generator;

    // Filled lazily while a generated clip plays; all on the main thread.
    std::array<CachedBlock, kCachedBlocks> cache;
    std::uint64_t useCounter = 0;

    // The cached stereo samples of block `index`, generating it when missing.
    const float* block(std::int64_t index);
};

}  // namespace platform::detail
