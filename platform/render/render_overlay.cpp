// The overlay pass: the user interface's canvases drawn on top of the
// cameras, as batched quads in screen pixels.

#include <cmath>
#include <memory>
#include <optional>

#include "platform/render/detail/renderer_impl.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/ui_painter.h"

namespace platform {

namespace {

class ScreenPainter : public UiPainter {
  public:
    ScreenPainter(detail::GpuState& gpu, PixelRect area, float scale, FrameStats& stats)
        : gpu_(gpu),
          stats_(stats),
          scale_(scale),
          origin_(static_cast<float>(area.x), static_cast<float>(area.y)) {}

    void fill(const UiRect& rect, Rgba color, const Image* image, Vec2 uvMin, Vec2 uvMax) override {
        if (rect.width <= 0.0f || rect.height <= 0.0f) return;
        const UiRect p = toPixels(rect);
        const GLuint tex = image && image->data() ? gpu_.textures.textureFor(*image) : gpu_.white;
        quad(tex, p.x, p.y, p.x + p.width, p.y + p.height, uvMin.x, uvMax.y, uvMax.x, uvMin.y,
             color);
    }

    UiRect text(const UiRect& rect, std::string_view text, const TextStyle& style) override {
        const int pixelSize = static_cast<int>(std::lround(style.fontSize * scale_));
        quads_.clear();
        const UiRect box = gpu_.fonts.layout(text, pixelSize, style.style, style.align, style.wrap,
                                             toPixels(rect), quads_);
        gpu_.fonts.upload();
        for (const detail::TextQuad& q : quads_) {
            quad(q.solid ? gpu_.white : gpu_.fonts.atlasTexture(), q.x0, q.y0, q.x1, q.y1, q.u0,
                 q.v0, q.u1, q.v1, style.color);
            ++stats_.glyphs;
            stats_.replacementGlyphs += q.replacement;
        }
        return {(box.x - origin_.x) / scale_, (box.y - origin_.y) / scale_, box.width / scale_,
                box.height / scale_};
    }

  private:
    [[nodiscard]] UiRect toPixels(const UiRect& r) const {
        return {origin_.x + r.x * scale_, origin_.y + r.y * scale_, r.width * scale_,
                r.height * scale_};
    }
    void quad(GLuint tex, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, Rgba c) {
        const std::uint8_t r = detail::channelByte(c.r), g = detail::channelByte(c.g),
                           b = detail::channelByte(c.b), a = detail::channelByte(c.a);
        const detail::QuadVertex v[4] = {
            {x0, y0, 0.0f, u0, v0, r, g, b, a},
            {x1, y0, 0.0f, u1, v0, r, g, b, a},
            {x1, y1, 0.0f, u1, v1, r, g, b, a},
            {x0, y1, 0.0f, u0, v1, r, g, b, a},
        };
        gpu_.quads.add(tex, detail::Blend::Alpha, v);
    }

    detail::GpuState& gpu_;
    FrameStats& stats_;
    float scale_;
    Vec2 origin_;
    std::vector<detail::TextQuad> quads_;
};

// The frame's layers; the screen is made ready for them at the first one.
class ScreenLayers : public OverlayLayers {
  public:
    ScreenLayers(detail::GpuState& gpu, detail::Target& target, FrameStats& stats)
        : gpu_(gpu), target_(target), stats_(stats) {}

    UiPainter& beginLayer(PixelRect area, float scale) override {
        if (!began_) begin();
        ++stats_.canvases;
        painter_.emplace(gpu_, area, scale, stats_);
        return *painter_;
    }

    void end() {
        if (began_) gpu_.quads.flush();
    }

  private:
    void begin() {
        began_ = true;
        detail::Target& screen = target_;
        detail::bindColorOnly(screen);
        glViewport(0, 0, screen.width, screen.height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        const Mat4 pixels =
            screen.clipFlip() * glm::ortho(0.0f, static_cast<float>(screen.width), 0.0f,
                                           static_cast<float>(screen.height), -1.0f, 1.0f);
        gpu_.quads.begin(pixels);
    }

    detail::GpuState& gpu_;
    detail::Target& target_;
    FrameStats& stats_;
    bool began_ = false;
    std::optional<ScreenPainter> painter_;
};

}  // namespace

void Renderer::Impl::drawOverlay() {
    const std::shared_ptr<ScreenOverlay> o = overlay.lock();
    if (!o) return;
    ScreenLayers layers(*gpu, gpu->screen, stats);
    o->paint(layers);
    layers.end();
}

void Renderer::Impl::drawOverlayOn(World& world, detail::Target& target) {
    const std::shared_ptr<ScreenOverlay> o = overlay.lock();
    if (!o) return;
    const PixelRect whole{0, 0, target.width, target.height};
    o->place(world, whole, whole);
    ScreenLayers layers(*gpu, target, stats);
    o->paint(layers);
    layers.end();
    // Laid out for the window again, for the input and the next frame.
    o->place(world, window.presentationArea(), {0, 0, window.screenWidth(), window.screenHeight()});
}

void Renderer::drawOverlay(World& world, const RenderTexture& target) {
    Impl& r = *impl_;
    if (!r.gpu) return;
    if (detail::Target* t = r.targetOf(target)) r.drawOverlayOn(world, *t);
}

}  // namespace platform
