#include "platform/audio/detail/playhead_mixing.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {

constexpr int kChunkFrames = 512;

// out += gain * in over `frames` stereo frames, the gain gliding toward target.
void accumulate(const float* in, float* out, int frames, float& gain, float target) {
    int i = 0;
    while (i < frames && gain != target) {
        const float delta = std::clamp(target - gain, -kGainGlidePerFrame, kGainGlidePerFrame);
        gain = std::abs(target - gain) <= kGainGlidePerFrame ? target : gain + delta;
        out[2 * i] += gain * in[2 * i];
        out[2 * i + 1] += gain * in[2 * i + 1];
        ++i;
    }
    const float g = gain;
    if (g == 0.0f) return;
    for (; i < frames; ++i) {
        out[2 * i] += g * in[2 * i];
        out[2 * i + 1] += g * in[2 * i + 1];
    }
}

}  // namespace

bool mixPlayhead(Playhead& head, float targetGain, bool loop, double step, std::span<float> out,
                 std::vector<float>& scratch) {
    const auto length = static_cast<double>(head.clip.frameCount());
    if (length <= 0.0) return true;
    const int frames = static_cast<int>(out.size() / 2);
    scratch.resize(static_cast<std::size_t>(kChunkFrames) * 4 + 8);
    float* const source = scratch.data();
    float* const resampled = scratch.data() + kChunkFrames * 2 + 4;

    for (int done = 0; done < frames;) {
        if (head.position >= length) {
            if (!loop) return true;
            head.position = std::fmod(head.position, length);
        }
        const int n = std::min({frames - done, kChunkFrames,
                                static_cast<int>(std::ceil((length - head.position) / step))});
        float* dest = out.data() + static_cast<std::ptrdiff_t>(done) * 2;
        const double whole = std::floor(head.position);
        if (step == 1.0 && whole == head.position) {
            head.clip.read(static_cast<std::int64_t>(whole),
                           std::span<float>(source, static_cast<std::size_t>(n) * 2));
            accumulate(source, dest, n, head.gain, targetGain);
        } else {
            // Linear interpolation between the clip frames around each output frame.
            const auto first = static_cast<std::int64_t>(whole);
            const auto last =
                static_cast<std::int64_t>(std::floor(head.position + (n - 1) * step)) + 1;
            const auto count = static_cast<std::size_t>(last - first + 1);
            std::vector<float> wide;
            float* in = source;
            if (count > static_cast<std::size_t>(kChunkFrames) + 2) {
                wide.resize(count * 2);
                in = wide.data();
            }
            head.clip.read(first, std::span<float>(in, count * 2));
            for (int i = 0; i < n; ++i) {
                const double p = head.position + i * step - static_cast<double>(first);
                const auto j = static_cast<std::size_t>(p);
                const auto t = static_cast<float>(p - static_cast<double>(j));
                resampled[2 * i] = in[2 * j] + t * (in[2 * j + 2] - in[2 * j]);
                resampled[2 * i + 1] = in[2 * j + 1] + t * (in[2 * j + 3] - in[2 * j + 1]);
            }
            accumulate(resampled, dest, n, head.gain, targetGain);
        }
        head.position += n * step;
        done += n;
    }
    return !loop && head.position >= length;
}

bool advancePlayhead(Playhead& head, bool loop, double clipFrames) {
    const auto length = static_cast<double>(head.clip.frameCount());
    if (length <= 0.0) return true;
    head.position += clipFrames;
    if (head.position < length) return false;
    if (!loop) return true;
    head.position = std::fmod(head.position, length);
    return false;
}

}  // namespace platform::detail
