#include "platform/audio/detail/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

MasterLimiter::MasterLimiter(int sampleRate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

void MasterLimiter::process(std::span<float> stereo) {
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
        const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
        gain_ = needed < gain_ ? needed : gain_ + (1.0f - gain_) * release_;
        // The recovery may not lift this frame past the ceiling.
        gain_ = std::min(gain_, needed);
        if (gain_ >= 1.0f) continue;
        stereo[i] *= gain_;
        stereo[i + 1] *= gain_;
    }
}

}  // namespace platform::detail
