#pragma once
// Audio clips: a named, immutable piece of sound that sources play.
//
// A clip is a cheap handle: copies share the same samples (or generator), so
// the same clip can sit on many sources. Every clip reads out as interleaved
// stereo float at its own sample rate, whatever it was made from.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

namespace detail {
struct ClipData;
}

class AudioClip {
  public:
    // Writes the stereo frames from `firstFrame` on into `stereoOut`
    // (interleaved left/right, stereoOut.size() / 2 frames). It may be asked
    // for any range in any order, so it must not depend on having been asked
    // for the frames before; ranges reaching past the clip's end are never asked.
    using Generator = std::function<void(std::int64_t firstFrame, std::span<float> stereoOut)>;

    // An empty clip: no name, no length; a source holding it plays nothing.
    AudioClip() = default;

    // From interleaved samples with `channels` 1 (mono) or 2 (stereo).
    static AudioClip fromSamples(std::string name, int sampleRate, int channels,
                                 std::vector<float> samples);
    // Generated on demand and streamed: only a few blocks are kept at a time, so
    // a long track costs little memory. `lengthSeconds` is rounded to whole frames.
    static AudioClip procedural(std::string name, double lengthSeconds, int sampleRate,
                                Generator generator);

    // WAV (any format SDL reads) or Ogg Vorbis, told apart by content. The
    // name is the file name without its extension. On failure: nullopt and
    // `error` says why.
    [[nodiscard]] static std::optional<AudioClip> load(const std::filesystem::path& file,
                                                       std::string& error);
    [[nodiscard]] static std::optional<AudioClip> loadFromMemory(
        std::string name, std::span<const std::uint8_t> bytes, std::string& error);

    [[nodiscard]] const std::string& name() const;
    // Length in seconds (frames / sample rate).
    [[nodiscard]] float length() const;
    [[nodiscard]] double preciseLength() const;
    [[nodiscard]] int sampleRate() const;
    [[nodiscard]] std::int64_t frameCount() const;
    explicit operator bool() const { return static_cast<bool>(data_); }

    // Reads stereo frames from `firstFrame` into `stereoOut`; frames outside
    // the clip read as silence. Returns the number of frames inside the clip.
    std::int64_t read(std::int64_t firstFrame, std::span<float> stereoOut) const;

    // Same underlying sound (copies of one clip compare equal).
    bool operator==(const AudioClip& other) const { return data_ == other.data_; }

  private:
    explicit AudioClip(std::shared_ptr<detail::ClipData> data) : data_(std::move(data)) {}
    std::shared_ptr<detail::ClipData> data_;
};

}  // namespace platform
