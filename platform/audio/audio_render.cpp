/*
 * Renders a clip to memory in one read, or to a WAV file piece by piece. renderToWav writes a
 * header whose sizes come from the frame count, then converts each piece to 16-bit samples, and
 * reports stream errors once the file is closed.
 */
#include "platform/audio/audio_render.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {

namespace {

// Low byte first, whatever the machine's byte order: 48000 (0xBB80) in 4 bytes becomes 80 BB 00
// 00.
void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::vector<float> renderSamples(const AudioClip& clip) {
    std::vector<float> out(static_cast<std::size_t>(clip.frameCount()) * 2);
    clip.read(0, out);
    return out;
}

bool renderToWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error) {
    if (!clip) {
        error = "no such clip";
        return false;
    }
    // Cleared so that a stale error from earlier calls is not reported as the reason.
    errno = 0;
    std::ofstream out(file, std::ios::binary);
    if (!out) {
        error = "cannot write " + file.string() + ": " +
                (errno ? std::strerror(errno) : "cannot create the file");
        return false;
    }
    constexpr int kChannels = 2;
    constexpr int kBytesPerSample = 2;
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    const auto dataBytes =
        static_cast<std::uint32_t>(clip.frameCount() * kChannels * kBytesPerSample);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // integer PCM
    putLe(out, kChannels, 2);
    putLe(out, rate, 4);
    putLe(out, rate * kChannels * kBytesPerSample, 4);
    putLe(out, kChannels * kBytesPerSample, 2);
    putLe(out, 8 * kBytesPerSample, 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);

    // In pieces, so a long generated track never sits in memory whole.
    constexpr std::int64_t kPiece = 1 << 15;
    std::vector<float> samples(kPiece * kChannels);
    std::vector<char> bytes(samples.size() * kBytesPerSample);
    for (std::int64_t first = 0; first < clip.frameCount(); first += kPiece) {
        // 70000 frames go out as 32768, 32768 and 4464.
        const std::int64_t n = std::min(kPiece, clip.frameCount() - first);
        const std::span<float> piece(samples.data(), static_cast<std::size_t>(n) * kChannels);
        clip.read(first, piece);
        for (std::size_t i = 0; i < piece.size(); ++i) {
            // Clamped before the cast, since louder samples would not fit 16 bits. Full scale maps
            // to 32767 on both sides, and 0.5 becomes 16384.
            const auto v = static_cast<std::int16_t>(
                std::lround(std::clamp(piece[i], -1.0f, 1.0f) * 32767.0f));
            const auto u = static_cast<std::uint16_t>(v);
            bytes[2 * i] = static_cast<char>(u & 0xff);
            bytes[2 * i + 1] = static_cast<char>(u >> 8);
        }
        out.write(bytes.data(), static_cast<std::streamsize>(piece.size() * kBytesPerSample));
    }
    errno = 0;
    // Flushes and closes before the check, so that a failure to write buffered bytes is still
    // noticed.
    out.flush();
    out.close();
    if (!out) {
        error = "cannot write " + file.string() + ": " +
                (errno ? std::strerror(errno) : "the write failed");
        return false;
    }
    return true;
}

}  // namespace platform
