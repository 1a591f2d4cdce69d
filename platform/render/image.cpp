/*
 * Holds and edits the pixels behind shared image handles. Setters reach the shared block through
 * ensure(), which creates it on first need; getters answer for a handle without one with defaults.
 * Calls that change pixels, size, filter or wrap raise the block's version, which marks an earlier
 * GPU copy as stale. Writing through mutablePixels() raises nothing, so apply() has to follow.
 */
#include "platform/render/image.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Keeps the buffer at width × height × 4 bytes, which the indexing in pixel() and setPixel()
// relies on: five bytes for a 2×1 image gain three zeros, a longer buffer loses its tail.
std::vector<std::uint8_t> fitted(int width, int height, std::vector<std::uint8_t> rgba) {
    const std::size_t want = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    rgba.resize(want, 0);
    return rgba;
}

const std::string& emptyName() {
    static const std::string kEmpty;
    return kEmpty;
}

const std::vector<std::uint8_t>& emptyPixels() {
    static const std::vector<std::uint8_t> kEmpty;
    return kEmpty;
}

}  // namespace

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 and so 128, and 1.7 gives 255 instead
// of wrapping.
std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Rgba rgbaFromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Image Image::fromPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
    Image image;
    image.setPixels(width, height, std::move(rgba));
    image.data_->name = std::move(name);
    return image;
}

Image Image::blank(int width, int height, std::string name) {
    return fromPixels(width, height, {}, std::move(name));
}

// A handle copied before the block exists shares nothing: each copy then makes its own.
Image::Data& Image::ensure() {
    if (!data_) data_ = std::make_shared<Data>();
    return *data_;
}

const std::string& Image::name() const {
    return data_ ? data_->name : emptyName();
}

void Image::setName(std::string name) {
    ensure().name = std::move(name);
}

const std::vector<std::uint8_t>& Image::pixels() const {
    return data_ ? data_->pixels : emptyPixels();
}

Rgba Image::pixel(int x, int y) const {
    if (!data_ || x < 0 || y < 0 || x >= data_->width || y >= data_->height) return {0, 0, 0, 0};
    // In an image 4 wide, x 1 and y 2 start at byte (2 × 4 + 1) × 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * data_->width + x) * 4;
    const auto& p = data_->pixels;
    return rgbaFromBytes(p[i], p[i + 1], p[i + 2], p[i + 3]);
}

void Image::setPixel(int x, int y, Rgba c) {
    if (!data_ || x < 0 || y < 0 || x >= data_->width || y >= data_->height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * data_->width + x) * 4;
    auto& p = data_->pixels;
    p[i] = toByte(c.r);
    p[i + 1] = toByte(c.g);
    p[i + 2] = toByte(c.b);
    p[i + 3] = toByte(c.a);
    ++data_->version;
}

void Image::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    Data& d = ensure();
    d.width = std::max(0, width);
    d.height = std::max(0, height);
    d.pixels = fitted(d.width, d.height, std::move(rgba));
    ++d.version;
}

std::vector<std::uint8_t>& Image::mutablePixels() {
    return ensure().pixels;
}

void Image::apply() {
    Data& d = ensure();
    d.pixels = fitted(d.width, d.height, std::move(d.pixels));
    ++d.version;
}

void Image::setFilter(TextureFilter f) {
    ensure().filter = f;
    ++data_->version;
}

void Image::setWrap(TextureWrap w) {
    ensure().wrap = w;
    ++data_->version;
}

}  // namespace platform
