#pragma once
// Render textures: GPU images that cameras and copies draw into. They are
// handles made by the renderer (Renderer::createRenderTexture or
// Renderer::temporaryRenderTexture); an empty handle stands for the screen.
// Pixel coordinates on render textures have their origin at the bottom left,
// like the GPU's.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/image.h"

namespace platform {

enum class TextureFormat : std::uint8_t {
    Rgba8,     // 8 bits per channel
    RgbaHalf,  // 16-bit float per channel (falls back to Rgba8 where the GPU cannot draw into it)
};

class RenderTexture {
  public:
    // The screen.
    RenderTexture() = default;

    explicit operator bool() const { return static_cast<bool>(data_); }
    [[nodiscard]] int width() const { return data_ ? data_->width : 0; }
    [[nodiscard]] int height() const { return data_ ? data_->height : 0; }
    [[nodiscard]] int depthBits() const { return data_ ? data_->depthBits : 0; }
    [[nodiscard]] TextureFormat format() const {
        return data_ ? data_->format : TextureFormat::Rgba8;
    }
    friend bool operator==(const RenderTexture& a, const RenderTexture& b) {
        return a.data_ == b.data_;
    }

    struct Data {
        int width = 0;
        int height = 0;
        int depthBits = 0;
        TextureFormat format = TextureFormat::Rgba8;
        bool temporary = false;
        bool inUse = false;  // taken from the pool and not yet released
        std::uint64_t id = 0;
    };
    [[nodiscard]] const std::shared_ptr<Data>& data() const { return data_; }
    explicit RenderTexture(std::shared_ptr<Data> data) : data_(std::move(data)) {}

  private:
    std::shared_ptr<Data> data_;
};

// A rectangle of pixels, origin bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// PNG bytes of an image (rows from the top); empty when the image is empty
// or memory runs out. Safe to call from any thread.
[[nodiscard]] std::vector<std::uint8_t> encodePng(const Image& image);
// The same for width × height × 4 bytes of RGBA, rows from the top.
[[nodiscard]] std::vector<std::uint8_t> encodePng(int width, int height,
                                                  std::span<const std::uint8_t> rgba);

// Encodes one PNG after another as encodePng does, keeping its working
// memory (the filtered rows, the compressor and its output) from one to the
// next: a frame recorder's worker encodes thousands of frames of one size,
// and memory taken afresh for each costs a page fault every 4 KB. One thread
// at a time.
class PngEncoder {
  public:
    PngEncoder() noexcept;
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Empty when the size does not match or memory runs out.
    [[nodiscard]] std::vector<std::uint8_t> encode(int width, int height,
                                                   std::span<const std::uint8_t> rgba);

  private:
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace platform
