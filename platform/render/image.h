#pragma once
// Images made by code: RGBA pixels held on the CPU and uploaded to the GPU by
// the renderer the first time they are drawn (and again after each change).
//
// An Image is a cheap, shared handle: copies refer to the same pixels, so a
// change made through one copy is seen by every sprite or element showing it.
// It needs no GPU, so pure-logic code and tests can build and inspect images.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class TextureFilter : std::uint8_t { Linear, Nearest };
enum class TextureWrap : std::uint8_t { Clamp, Repeat };

class Image {
  public:
    // No pixels: draws as a single white texel (a plain tinted rectangle).
    Image() = default;

    // `rgba` holds width × height × 4 bytes, rows from the top. A buffer of the
    // wrong size is padded with transparent black or cut.
    static Image fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                            std::string name = {});
    // Transparent black pixels of the given size (a CPU texture to read into).
    static Image blank(int width, int height, std::string name = {});

    [[nodiscard]] bool empty() const { return !data_ || data_->width == 0 || data_->height == 0; }
    [[nodiscard]] int width() const { return data_ ? data_->width : 0; }
    [[nodiscard]] int height() const { return data_ ? data_->height : 0; }
    [[nodiscard]] const std::string& name() const;
    void setName(std::string name);

    // Rows from the top, 4 bytes per pixel.
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const;
    // Pixel at column x (from the left) and row y (from the top); transparent
    // black outside the image.
    [[nodiscard]] Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba color);
    // Replaces all pixels (same rules as fromPixels); the size may change.
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Direct access for code that fills many pixels; call apply() afterwards
    // so the GPU copy is refreshed.
    std::vector<std::uint8_t>& mutablePixels();
    void apply();

    [[nodiscard]] TextureFilter filter() const {
        return data_ ? data_->filter : TextureFilter::Linear;
    }
    void setFilter(TextureFilter f);
    [[nodiscard]] TextureWrap wrap() const { return data_ ? data_->wrap : TextureWrap::Clamp; }
    void setWrap(TextureWrap w);

    // Same pixels (not equal content): two handles to one image.
    [[nodiscard]] bool sameAs(const Image& other) const { return data_ == other.data_; }
    friend bool operator==(const Image& a, const Image& b) { return a.data_ == b.data_; }

    // Used by the renderer to keep its GPU copy in step.
    struct Data {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;
        std::string name;
        std::uint64_t version = 0;
        TextureFilter filter = TextureFilter::Linear;
        TextureWrap wrap = TextureWrap::Clamp;
    };
    [[nodiscard]] const std::shared_ptr<Data>& data() const { return data_; }

  private:
    Data& ensure();
    std::shared_ptr<Data> data_;
};

// A CPU-readable texture (what pixel read-back fills) is simply an image.
using Texture2D = Image;

// Conversions between float colours and 8-bit channels.
[[nodiscard]] std::uint8_t toByte(float channel);
[[nodiscard]] Rgba rgbaFromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace platform
