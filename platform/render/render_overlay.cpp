// The overlay pass: the user interface's canvases drawn on top of the
// cameras, as batched quads in screen pixels. They are painted before the
// cameras draw and drawn after them, so that the cameras know where the
// overlay will be fully opaque.

#include <cmath>
#include <memory>
#include <optional>

#include "platform/render/detail/renderer_impl.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/ui_painter.h"

namespace platform {

namespace {

// Paints a layer into the frame's overlay, noting where it is fully opaque.
class ScreenPainter : public UiPainter {
  public:
    // A layer's units become pixels by `scale`, counted from the corner of `area`; y runs upward,
    // as the projection in drawPaintedOverlay() has it.
    ScreenPainter(detail::GpuState& gpu, detail::OverlayFrame& frame, PixelRect area, float scale,
                  FrameStats& stats)
        : gpu_(gpu),
          frame_(frame),
          stats_(stats),
          scale_(scale),
          origin_(static_cast<float>(area.x), static_cast<float>(area.y)) {}

    void fill(const UiRect& rect, Rgba color, const Image* image, Vec2 uvMin, Vec2 uvMax) override {
        if (rect.width <= 0.0f || rect.height <= 0.0f) return;
        const UiRect p = toPixels(rect);
        const bool textured = image && image->data();
        const GLuint tex = textured ? gpu_.textures.textureFor(*image) : gpu_.white;
        // uvMax.y goes to the lower edge and uvMin.y to the upper, because image rows count from
        // the top while pixel y counts from the bottom.
        quad(tex, p.x, p.y, p.x + p.width, p.y + p.height, uvMin.x, uvMax.y, uvMax.x, uvMin.y,
             color);
        const bool wholeImage = uvMin == Vec2(0.0f) && uvMax == Vec2(1.0f);
        // The cameras leave out drawing under a noted box, so a box too large would show as a
        // hole, while a missing one only costs some filling. Anything translucent is therefore
        // passed over, and so is a part of an image, since the bands are measured on the whole
        // image.
        if (detail::channelByte(color.a) != 255 || !wholeImage) return;
        if (!textured) {
            noteOpaque({p.x, p.y, p.x + p.width, p.y + p.height});
        } else if (const detail::OpaqueBands* bands = gpu_.textures.opaqueBandsOf(*image)) {
            noteOpaqueBands(p, *bands);
        }
    }

    UiRect text(const UiRect& rect, std::string_view text, const TextStyle& style) override {
        // Rounded to whole pixels: size 13 at scale 1.5 is 19.5 and is laid out as 20.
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
        // The inverse of toPixels(), so the caller gets the box in its layer's own units.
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
        // The corners run round the quad from (x0, y0). Quads are kept in paint order, which alone
        // decides what lies on top, since drawPaintedOverlay() turns the depth test off.
        frame_.quads.push_back({tex,
                                {
                                    {x0, y0, 0.0f, u0, v0, r, g, b, a},
                                    {x1, y0, 0.0f, u1, v0, r, g, b, a},
                                    {x1, y1, 0.0f, u1, v1, r, g, b, a},
                                    {x0, y1, 0.0f, u0, v1, r, g, b, a},
                                }});
    }
    // The whole pixels inside `b`, less one at each side: a margin for the
    // rounding of the rasteriser's coordinates.
    void noteOpaque(detail::AxisBox b) {
        // Edges at 10.2 and 20.7 give 12 to 19; a box from 10 to 12 shrinks to nothing and is
        // dropped below.
        b = {std::ceil(b.x0) + 1.0f, std::ceil(b.y0) + 1.0f, std::floor(b.x1) - 1.0f,
             std::floor(b.y1) - 1.0f};
        if (b.x0 < b.x1 && b.y0 < b.y1) frame_.opaque.push_back(b);
    }
    // An image stretched over `p` is opaque where filtering reads opaque
    // texels only: half a texel inside the edges of its opaque rectangles.
    void noteOpaqueBands(const UiRect& p, const detail::OpaqueBands& bands) {
        const float across = p.width / static_cast<float>(bands.width);
        const float down = p.height / static_cast<float>(bands.height);
        const float top = p.y + p.height;  // rows count from the image's top
        for (const detail::OpaqueBands::Rect& r : {bands.wide, bands.tall}) {
            if (r.x0 == r.x1) continue;
            // For an image 100 texels wide on 200 pixels, opaque columns 10 to 90 give 21 to 179
            // from the left edge. The row bound y1 gives the lower screen edge, as rows run
            // downward.
            noteOpaque({p.x + (static_cast<float>(r.x0) + 0.5f) * across,
                        top - (static_cast<float>(r.y1) - 0.5f) * down,
                        p.x + (static_cast<float>(r.x1) - 0.5f) * across,
                        top - (static_cast<float>(r.y0) + 0.5f) * down});
        }
    }

    detail::GpuState& gpu_;
    detail::OverlayFrame& frame_;
    FrameStats& stats_;
    float scale_;
    Vec2 origin_;
    // Kept between calls so that its memory is reused; text() empties it first.
    std::vector<detail::TextQuad> quads_;
};

// The frame's layers, painted into the frame's overlay.
class ScreenLayers : public OverlayLayers {
  public:
    ScreenLayers(detail::GpuState& gpu, detail::OverlayFrame& frame, FrameStats& stats)
        : gpu_(gpu), frame_(frame), stats_(stats) {}

    UiPainter& beginLayer(PixelRect area, float scale) override {
        ++stats_.canvases;
        // This destroys the previous layer's painter, so a reference from an earlier call must not
        // be used after it.
        painter_.emplace(gpu_, frame_, area, scale, stats_);
        return *painter_;
    }

  private:
    detail::GpuState& gpu_;
    detail::OverlayFrame& frame_;
    FrameStats& stats_;
    std::optional<ScreenPainter> painter_;
};

}  // namespace

// Starts the overlay anew, so nothing painted for an earlier frame remains, even when the overlay
// itself is gone. beginCameraPass() compares the target noted here with its own and takes over the
// opaque boxes only when they match, so this has to run before the cameras draw.
void Renderer::Impl::paintOverlay(detail::Target& target) {
    overlayFrame.clear();
    const std::shared_ptr<ScreenOverlay> o = overlay.lock();
    if (!o) return;
    overlayFrame.target = &target;
    ScreenLayers layers(*gpu, overlayFrame, stats);
    o->paint(layers);
}

void Renderer::Impl::drawPaintedOverlay() {
    detail::OverlayFrame& frame = overlayFrame;
    if (frame.target && !frame.quads.empty()) {
        const detail::Target& target = *frame.target;
        detail::bindColorOnly(target);
        glViewport(0, 0, target.width, target.height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        // On a target 1000 pixels wide, x = 0 goes to -1, 500 to 0 and 1000 to 1.
        const Mat4 pixels =
            target.clipFlip() * glm::ortho(0.0f, static_cast<float>(target.width), 0.0f,
                                           static_cast<float>(target.height), -1.0f, 1.0f);
        gpu->quads.begin(pixels);
        for (const detail::OverlayFrame::Quad& q : frame.quads)
            gpu->quads.add(q.texture, detail::Blend::Alpha, q.corners);
        gpu->quads.flush();
    }
    frame.clear();
}

// Lays out, paints and draws in one go; place() comes first because painting uses the layout made
// for this target. It goes through the shared overlayFrame, so a call between a separate
// paintOverlay() and its drawPaintedOverlay() would discard what was painted.
void Renderer::Impl::drawOverlayOn(World& world, detail::Target& target) {
    const std::shared_ptr<ScreenOverlay> o = overlay.lock();
    if (!o) return;
    const PixelRect whole{0, 0, target.width, target.height};
    o->place(world, whole, whole);
    paintOverlay(target);
    drawPaintedOverlay();
    // Laid out for the window again, for the input and the next frame.
    o->place(world, window.presentationArea(), {0, 0, window.screenWidth(), window.screenHeight()});
}

void Renderer::drawOverlay(World& world, const RenderTexture& target) {
    Impl& r = *impl_;
    if (!r.gpu) return;
    if (detail::Target* t = r.targetOf(target)) r.drawOverlayOn(world, *t);
}

}  // namespace platform
