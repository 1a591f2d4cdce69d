// Clips from WAV (through SDL) and Ogg Vorbis (through stb_vorbis) data.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/audio/audio_clip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace platform {

namespace {

// Ogg files longer than this are decoded while they play instead of at once.
constexpr double kLongestDecodedOgg = 30.0;

bool startsWith(std::span<const std::uint8_t> bytes, const char* magic) {
    const std::size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

std::optional<AudioClip> decodeWav(std::string name, std::span<const std::uint8_t> bytes,
                                   std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = std::string("unreadable WAV data: ") + SDL_GetError();
        return std::nullopt;
    }
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> wav(buffer, &SDL_FreeWAV);
    const int channels = spec.channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels,
                          spec.freq) < 0) {
        error = std::string("unsupported WAV format: ") + SDL_GetError();
        return std::nullopt;
    }
    std::vector<Uint8> converted(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
    std::memcpy(converted.data(), wav.get(), length);
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("WAV conversion failed: ") + SDL_GetError();
        return std::nullopt;
    }
    const std::size_t bytesOut = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytesOut / sizeof(float));
    std::memcpy(samples.data(), converted.data(), samples.size() * sizeof(float));
    return AudioClip::fromSamples(std::move(name), spec.freq, channels, std::move(samples));
}

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
using VorbisHandle = std::unique_ptr<stb_vorbis, VorbisCloser>;

// A long Ogg file decoded on demand. Reads come in order while a clip plays,
// so the decoder only seeks when asked for somewhere else.
struct VorbisStream {
    std::vector<std::uint8_t> bytes;
    VorbisHandle decoder;
    int channels = 2;  // decoded channels: 1, or the first two of the file
    std::int64_t nextFrame = 0;

    void read(std::int64_t first, std::span<float> stereo) {
        if (first != nextFrame) stb_vorbis_seek(decoder.get(), static_cast<unsigned>(first));
        const std::size_t wanted = stereo.size() / 2;
        std::size_t done = 0;
        while (done < wanted) {
            // Mono decodes into the front half, then spreads to both sides below.
            const int frames = stb_vorbis_get_samples_float_interleaved(
                decoder.get(), channels, stereo.data() + done * channels,
                static_cast<int>((wanted - done) * channels));
            if (frames <= 0) break;
            done += static_cast<std::size_t>(frames);
        }
        if (channels == 1) {
            for (std::size_t i = done; i-- > 0;) stereo[2 * i] = stereo[2 * i + 1] = stereo[i];
        }
        std::fill(stereo.begin() + static_cast<std::ptrdiff_t>(done * 2), stereo.end(), 0.0f);
        nextFrame = first + static_cast<std::int64_t>(wanted);
    }
};

std::optional<AudioClip> decodeOgg(std::string name, std::span<const std::uint8_t> bytes,
                                   std::string& error) {
    auto stream = std::make_shared<VorbisStream>();
    stream->bytes.assign(bytes.begin(), bytes.end());
    int failure = 0;
    stream->decoder.reset(stb_vorbis_open_memory(
        stream->bytes.data(), static_cast<int>(stream->bytes.size()), &failure, nullptr));
    if (!stream->decoder) {
        error = "unreadable Ogg Vorbis data (stb_vorbis error " + std::to_string(failure) + ")";
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream->decoder.get());
    stream->channels = info.channels == 1 ? 1 : 2;
    const auto frames =
        static_cast<std::int64_t>(stb_vorbis_stream_length_in_samples(stream->decoder.get()));
    const int rate = static_cast<int>(info.sample_rate);
    if (rate <= 0 || frames <= 0) {
        error = "Ogg Vorbis stream without samples";
        return std::nullopt;
    }
    if (static_cast<double>(frames) / rate > kLongestDecodedOgg) {
        return AudioClip::procedural(
            std::move(name), static_cast<double>(frames) / rate, rate,
            [stream](std::int64_t first, std::span<float> out) { stream->read(first, out); });
    }
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    stream->read(0, samples);
    return AudioClip::fromSamples(std::move(name), rate, 2, std::move(samples));
}

}  // namespace

std::optional<AudioClip> AudioClip::loadFromMemory(std::string name,
                                                   std::span<const std::uint8_t> bytes,
                                                   std::string& error) {
    if (startsWith(bytes, "OggS")) return decodeOgg(std::move(name), bytes, error);
    if (startsWith(bytes, "RIFF")) return decodeWav(std::move(name), bytes, error);
    error = "neither WAV nor Ogg Vorbis data";
    return std::nullopt;
}

std::optional<AudioClip> AudioClip::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto clip = loadFromMemory(file.stem().string(), bytes, error);
    if (!clip) error = file.string() + ": " + error;
    return clip;
}

}  // namespace platform
