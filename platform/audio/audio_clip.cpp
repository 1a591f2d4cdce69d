/*
 * Builds clips from stored samples or from a generator and reads both out as stereo frames. read()
 * clips the requested range to the sound, then copies stored samples or goes through
 * ClipData::block, which runs the generator one block at a time and caches the results. Handles
 * share one ClipData, so they also share that cache, and even a const read can change it.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/detail/clip_data.h"

namespace platform {

namespace detail {

// Returns the cached block, or refills the slot with the oldest use. The pointer holds only until
// a later call reuses that slot, so callers must copy before asking for another block.
const float* ClipData::block(std::int64_t index) {
    CachedBlock* slot = &cache[0];
    for (CachedBlock& b : cache) {
        if (b.index == index) {
            b.lastUse = ++useCounter;
            return b.stereo.data();
        }
        if (b.lastUse < slot->lastUse) slot = &b;
    }
    slot->stereo.assign(static_cast<std::size_t>(kBlockFrames) * 2, 0.0f);
    const std::int64_t first = index * kBlockFrames;
    // The last block may be shorter; the generator is asked only for frames inside the clip and
    // the rest stays zero.
    const std::int64_t count = std::min<std::int64_t>(kBlockFrames, frames - first);
    if (count > 0)
        generator(first,
                  std::span<float>(slot->stereo.data(), static_cast<std::size_t>(count) * 2));
    slot->index = index;
    slot->lastUse = ++useCounter;
    return slot->stereo.data();
}

}  // namespace detail

AudioClip AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                 std::vector<float> samples) {
    auto d = std::make_shared<detail::ClipData>();
    d->name = std::move(name);
    d->sampleRate = std::max(1, sampleRate);
    d->channels = channels == 1 ? 1 : 2;
    // The division drops an incomplete last frame: 5 stereo samples make 2 frames, and the resize
    // trims the vector to 4.
    d->frames = static_cast<std::int64_t>(samples.size()) / d->channels;
    samples.resize(static_cast<std::size_t>(d->frames * d->channels));
    d->samples = std::move(samples);
    return AudioClip(std::move(d));
}

AudioClip AudioClip::procedural(std::string name, double lengthSeconds, int sampleRate,
                                Generator generator) {
    auto d = std::make_shared<detail::ClipData>();
    d->name = std::move(name);
    d->sampleRate = std::max(1, sampleRate);
    // Without a generator the clip has zero frames, so read() returns before it would reach for
    // samples.
    d->frames = generator ? std::max<std::int64_t>(
                                0, std::llround(std::max(0.0, lengthSeconds) * d->sampleRate))
                          : 0;
    d->generator = std::move(generator);
    return AudioClip(std::move(d));
}

const std::string& AudioClip::name() const {
    // Static, so the returned reference stays valid for an empty handle.
    static const std::string kNone;
    return data_ ? data_->name : kNone;
}

double AudioClip::preciseLength() const {
    return data_ ? static_cast<double>(data_->frames) / data_->sampleRate : 0.0;
}

float AudioClip::length() const {
    return static_cast<float>(preciseLength());
}

int AudioClip::sampleRate() const {
    return data_ ? data_->sampleRate : 0;
}

std::int64_t AudioClip::frameCount() const {
    return data_ ? data_->frames : 0;
}

std::int64_t AudioClip::read(std::int64_t firstFrame, std::span<float> stereoOut) const {
    const auto wanted = static_cast<std::int64_t>(stereoOut.size() / 2);
    std::fill(stereoOut.begin(), stereoOut.end(), 0.0f);
    if (!data_ || wanted == 0) return 0;
    detail::ClipData& d = *data_;
    // Reading 6 frames from -2 in a 3-frame clip gives begin 0 and end 3. Output then starts 4
    // floats in, 3 is returned, and the frames on either side keep the zeros filled above.
    const std::int64_t begin = std::clamp<std::int64_t>(firstFrame, 0, d.frames);
    const std::int64_t end = std::clamp<std::int64_t>(firstFrame + wanted, 0, d.frames);
    if (begin >= end) return 0;
    float* out = stereoOut.data() + (begin - firstFrame) * 2;

    if (d.generator) {
        constexpr int kBlock = detail::ClipData::kBlockFrames;
        for (std::int64_t f = begin; f < end;) {
            const std::int64_t index = f / kBlock;
            const std::int64_t offset = f - index * kBlock;
            // Stops at the block's edge or the range's end, whichever is nearer, so only the first
            // block can start at a nonzero offset.
            const std::int64_t n = std::min<std::int64_t>(kBlock - offset, end - f);
            std::memcpy(out, d.block(index) + offset * 2,
                        static_cast<std::size_t>(n) * 2 * sizeof(float));
            out += n * 2;
            f += n;
        }
    } else if (d.channels == 2) {
        std::memcpy(out, d.samples.data() + begin * 2,
                    static_cast<std::size_t>(end - begin) * 2 * sizeof(float));
    } else {
        for (std::int64_t f = begin; f < end; ++f, out += 2) out[0] = out[1] = d.samples[f];
    }
    return end - begin;
}

}  // namespace platform
