// Drawing one camera, one pass at a time: the target's set-up, its clear or
// sky, the instanced points, then the sprites and particle effects sorted
// into batches.

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/detail/renderer_impl.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"

namespace platform {

namespace {

using detail::QuadVertex;

struct BatchItem {
    int order;
    GLuint texture;
    detail::Blend blend;
    std::uint32_t sequence;
    const Drawable* drawable;
    std::uint32_t matrix;  // a sprite's draw matrix, in the pass's list
};

// The clip volume of a view-projection as six planes, each scaled so that
// dot(xyz, p) + w is the distance of a world point p inside it. A quad
// wholly outside one plane leaves no pixel, so it need not be sent at all.
class ViewVolume {
  public:
    explicit ViewVolume(const Mat4& m) {
        const Vec4 x(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vec4 y(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vec4 z(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vec4 w(m[0][3], m[1][3], m[2][3], m[3][3]);
        const Vec4 planes[6] = {w + x, w - x, w + y, w - y, w + z, w - z};
        for (int i = 0; i < 6; ++i) {
            const float length = glm::length(Vec3(planes[i]));
            planes_[i] = length > 0.0f ? planes[i] / length : Vec4(0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    // Whether the parallelogram centre ± a ± b lies wholly outside one plane.
    // The margin keeps anything that rounding might put on the edge.
    [[nodiscard]] bool outside(Vec3 centre, Vec3 a, Vec3 b) const {
        for (const Vec4& p : planes_) {
            const Vec3 n(p);
            const float reach = std::abs(glm::dot(n, a)) + std::abs(glm::dot(n, b));
            if (glm::dot(n, centre) + p.w < -(reach * 1.001f + 1e-4f)) return true;
        }
        return false;
    }

    // Whether the parallelogram lies wholly inside every plane.
    [[nodiscard]] bool inside(Vec3 centre, Vec3 a, Vec3 b) const {
        for (const Vec4& p : planes_) {
            const Vec3 n(p);
            const float reach = std::abs(glm::dot(n, a)) + std::abs(glm::dot(n, b));
            if (glm::dot(n, centre) + p.w < reach) return false;
        }
        return true;
    }

  private:
    Vec4 planes_[6];
};

bool spriteOutside(const ViewVolume& volume, const Mat4& m, Vec2 size) {
    return volume.outside(Vec3(m[3]), Vec3(m[0]) * (size.x * 0.5f), Vec3(m[1]) * (size.y * 0.5f));
}

// The covered boxes of a pass in world space, for a view-projection that maps
// world x and y each on its own to clip x and y, as a camera looking straight
// down the z axis does; empty for any other.
std::vector<detail::AxisBox> worldBoxes(const Mat4& m, const std::vector<detail::AxisBox>& clip) {
    std::vector<detail::AxisBox> out;
    const bool straight = m[1][0] == 0.0f && m[2][0] == 0.0f && m[0][1] == 0.0f &&
                          m[2][1] == 0.0f && m[0][3] == 0.0f && m[1][3] == 0.0f &&
                          m[2][3] == 0.0f && m[3][3] == 1.0f && m[0][0] != 0.0f && m[1][1] != 0.0f;
    if (!straight) return out;
    for (const detail::AxisBox& b : clip) {
        const float xa = (b.x0 - m[3][0]) / m[0][0], xb = (b.x1 - m[3][0]) / m[0][0];
        const float ya = (b.y0 - m[3][1]) / m[1][1], yb = (b.y1 - m[3][1]) / m[1][1];
        out.push_back({std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)});
    }
    return out;
}

// Calls emit(ua, ub, va, vb) for parts of [ua, ub] × [va, vb] that together
// make what lies outside boxes[from..]: the parts beside the first box met,
// then those above and below it.
template <typename Emit>
void forEachUncovered(float ua, float ub, float va, float vb,
                      const std::vector<detail::AxisBox>& boxes, std::size_t from, Emit&& emit) {
    for (std::size_t k = from; k < boxes.size(); ++k) {
        const detail::AxisBox& o = boxes[k];
        if (!o.meets({ua, va, ub, vb})) continue;
        const float ia = std::max(ua, o.x0), ib = std::min(ub, o.x1);
        const float ja = std::max(va, o.y0), jb = std::min(vb, o.y1);
        if (ua < ia) forEachUncovered(ua, ia, va, vb, boxes, k + 1, emit);
        if (ib < ub) forEachUncovered(ib, ub, va, vb, boxes, k + 1, emit);
        if (va < ja) forEachUncovered(ia, ib, va, ja, boxes, k + 1, emit);
        if (jb < vb) forEachUncovered(ia, ib, jb, vb, boxes, k + 1, emit);
        return;
    }
    emit(ua, ub, va, vb);
}

QuadVertex vertex(Vec3 p, float u, float v, const std::uint8_t (&c)[4]) {
    return {p.x, p.y, p.z, u, v, c[0], c[1], c[2], c[3]};
}

void colorBytes(Rgba c, std::uint8_t (&out)[4]) {
    out[0] = detail::channelByte(c.r);
    out[1] = detail::channelByte(c.g);
    out[2] = detail::channelByte(c.b);
    out[3] = detail::channelByte(c.a);
}

const Image& effectImage(const detail::GpuState& g, const ParticleEffect& e, TextureRef& main) {
    if (!e.image.empty()) return e.image;
    main = e.material().mainTexture();
    if (const Image* img = std::get_if<Image>(&main); img && !img->empty()) return *img;
    return g.dot;
}

GLuint effectTexture(detail::GpuState& g, const ParticleEffect& e) {
    TextureRef main;
    return g.textures.textureFor(effectImage(g, e, main));
}

// A repeating texture laid more than once across each particle (a tiled
// backdrop): its blocks that hold nothing are left out of the drawing.
const detail::BlockMask* effectTiles(detail::GpuState& g, const ParticleEffect& e) {
    const Vec2 scale = e.material().mainTextureScale();
    if (scale.x <= 1.0f || scale.y <= 1.0f) return nullptr;
    TextureRef main;
    const Image& image = effectImage(g, e, main);
    if (image.wrap() != TextureWrap::Repeat) return nullptr;
    return g.textures.blocksOf(image);
}

// The parts of a particle's quad, corners `origin` + s·`across` + t·`upward`
// for s, t in [0, 1], whose texture coordinates (u0..u1 left to right, vBottom
// down to vTop bottom to top, repeating) fall on used blocks of `tiles`, and
// that the view holds.
// Parts under `covered` (world boxes) are left out too, where the quad lies
// along the world's x and y axes.
void addTiledParticle(detail::QuadBatch& batch, GLuint texture, detail::Blend blend,
                      const detail::BlockMask& tiles, const ViewVolume& volume,
                      const std::vector<detail::AxisBox>& covered, Vec3 origin, Vec3 across,
                      Vec3 upward, float u0, float u1, float vTop, float vBottom,
                      const std::uint8_t (&c)[4], int& coveredCuts) {
    const float blockU = 1.0f / static_cast<float>(tiles.across);
    const float blockV = 1.0f / static_cast<float>(tiles.down);
    const float du = u1 - u0, dv = vBottom - vTop;
    const auto at = [&](float u, float v) {
        return origin + across * ((u - u0) / du) + upward * ((vBottom - v) / dv);
    };
    // The covered boxes in texture coordinates.
    std::vector<detail::AxisBox> hidden;
    if (across.y == 0.0f && across.z == 0.0f && upward.x == 0.0f && upward.z == 0.0f &&
        across.x != 0.0f && upward.y != 0.0f) {
        for (const detail::AxisBox& b : covered) {
            const float ua = u0 + (b.x0 - origin.x) / across.x * du;
            const float ub = u0 + (b.x1 - origin.x) / across.x * du;
            const float va = vBottom - (b.y0 - origin.y) / upward.y * dv;
            const float vb = vBottom - (b.y1 - origin.y) / upward.y * dv;
            hidden.push_back(
                {std::min(ua, ub), std::min(va, vb), std::max(ua, ub), std::max(va, vb)});
        }
    }
    const auto emit = [&](float ua, float ub, float va, float vb) {
        const QuadVertex quad[4] = {vertex(at(ua, vb), ua, vb, c), vertex(at(ub, vb), ub, vb, c),
                                    vertex(at(ub, va), ub, va, c), vertex(at(ua, va), ua, va, c)};
        batch.add(texture, blend, quad);
    };
    // Whether the part [ua, ub] × [va, vb] lies wholly outside (or inside) the view.
    const auto test = [&](float ua, float ub, float va, float vb, auto which) {
        const Vec3 centre = at((ua + ub) * 0.5f, (va + vb) * 0.5f);
        return (volume.*which)(centre, across * ((ub - ua) * 0.5f / du),
                               upward * ((vb - va) * 0.5f / dv));
    };
    for (float tileV = std::floor(vTop); tileV < vBottom; tileV += 1.0f) {
        const float tileVa = std::max(vTop, tileV), tileVb = std::min(vBottom, tileV + 1.0f);
        for (float tileU = std::floor(u0); tileU < u1; tileU += 1.0f) {
            const float tileUa = std::max(u0, tileU), tileUb = std::min(u1, tileU + 1.0f);
            if (test(tileUa, tileUb, tileVa, tileVb, &ViewVolume::outside)) continue;
            // The parts of a repeat wholly in view need no test of their own.
            const bool whole = test(tileUa, tileUb, tileVa, tileVb, &ViewVolume::inside);
            for (const detail::BlockMask::Rect& r : tiles.rects) {
                const float va = std::max(tileVa, tileV + static_cast<float>(r.y0) * blockV);
                const float vb = std::min(tileVb, tileV + static_cast<float>(r.y1) * blockV);
                const float ua = std::max(tileUa, tileU + static_cast<float>(r.x0) * blockU);
                const float ub = std::min(tileUb, tileU + static_cast<float>(r.x1) * blockU);
                if (va >= vb || ua >= ub) continue;
                if (!whole && test(ua, ub, va, vb, &ViewVolume::outside)) continue;
                const detail::AxisBox part{ua, va, ub, vb};
                if (std::any_of(hidden.begin(), hidden.end(),
                                [&part](const detail::AxisBox& h) { return h.meets(part); }))
                    ++coveredCuts;
                forEachUncovered(ua, ub, va, vb, hidden, 0, emit);
            }
        }
    }
}

// A sprite's quad, less its parts under `covered` (world boxes) where the
// sprite lies along the world's x and y axes: the overlay paints over those
// pixels anyway. An uncovered sprite is sent as one quad, as it always was.
void addSprite(detail::QuadBatch& batch, GLuint texture, detail::Blend blend, const Sprite& s,
               const Mat4& m, const std::vector<detail::AxisBox>& covered, int& coveredCuts) {
    const float hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
    std::uint8_t c[4];
    colorBytes(s.tint, c);
    // The point `across` and `up` of the way over the sprite, each 0 to 1.
    // Image rows run from the top, so the top edge samples v = 0.
    const auto at = [&](float across, float up) {
        return vertex(
            Vec3(m * Vec4((2.0f * across - 1.0f) * hx, (2.0f * up - 1.0f) * hy, 0.0f, 1.0f)),
            across, 1.0f - up, c);
    };
    const auto emit = [&](float a0, float a1, float u0, float u1) {
        const QuadVertex quad[4] = {at(a0, u0), at(a1, u0), at(a1, u1), at(a0, u1)};
        batch.add(texture, blend, quad);
    };
    const float width = 2.0f * hx * m[0][0], height = 2.0f * hy * m[1][1];
    const bool alongAxes = m[0][1] == 0.0f && m[0][2] == 0.0f && m[1][0] == 0.0f &&
                           m[1][2] == 0.0f && width != 0.0f && height != 0.0f;
    if (covered.empty() || !alongAxes) {
        emit(0.0f, 1.0f, 0.0f, 1.0f);
        return;
    }
    // The covered boxes in the sprite's own fractions.
    const float left = m[3][0] - 0.5f * width, bottom = m[3][1] - 0.5f * height;
    std::vector<detail::AxisBox> hidden;
    for (const detail::AxisBox& b : covered) {
        const float a0 = (b.x0 - left) / width, a1 = (b.x1 - left) / width;
        const float u0 = (b.y0 - bottom) / height, u1 = (b.y1 - bottom) / height;
        const detail::AxisBox h{std::min(a0, a1), std::min(u0, u1), std::max(a0, a1),
                                std::max(u0, u1)};
        if (h.meets({0.0f, 0.0f, 1.0f, 1.0f})) hidden.push_back(h);
    }
    if (!hidden.empty()) ++coveredCuts;
    forEachUncovered(0.0f, 1.0f, 0.0f, 1.0f, hidden, 0, emit);
}

// Returns the number of particles sent.
int addEffect(detail::QuadBatch& batch, GLuint texture, detail::Blend blend,
              const ParticleEffect& e, const detail::BlockMask* tiles, Vec3 right, Vec3 up,
              const ViewVolume& volume, const std::vector<detail::AxisBox>& covered,
              int& coveredCuts) {
    int sent = 0;
    const Vec2 offset = e.material().mainTextureOffset();
    const Vec2 scale = e.material().mainTextureScale();
    const float u0 = offset.x, u1 = offset.x + scale.x;
    const float vTop = offset.y, vBottom = offset.y + scale.y;
    for (const auto& p : e.particles()) {
        const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        Rgba color = p.color;
        if (e.fade) color.a *= 1.0f - life;
        const float size = e.shrink ? p.size * (1.0f - life) : p.size;
        if (volume.outside(p.position, right * (size * 0.5f), up * (size * 0.5f))) continue;
        std::uint8_t c[4];
        colorBytes(color, c);
        const Vec3 rx = right * (size * 0.5f), uy = up * (size * 0.5f);
        ++sent;
        if (tiles) {
            addTiledParticle(batch, texture, blend, *tiles, volume, covered, p.position - rx - uy,
                             rx * 2.0f, uy * 2.0f, u0, u1, vTop, vBottom, c, coveredCuts);
            continue;
        }
        const QuadVertex quad[4] = {
            vertex(p.position - rx - uy, u0, vBottom, c),
            vertex(p.position + rx - uy, u1, vBottom, c),
            vertex(p.position + rx + uy, u1, vTop, c),
            vertex(p.position - rx + uy, u0, vTop, c),
        };
        batch.add(texture, blend, quad);
    }
    return sent;
}

}  // namespace

std::vector<Drawable*> Renderer::Impl::collectDrawables(World& world) const {
    std::vector<Drawable*> out;
    for (Drawable* d : world.findActiveComponents<Drawable>())
        if (d->isActiveAndEnabled()) out.push_back(d);
    return out;
}

void Renderer::Impl::drawCamera(World& world, Camera& camera,
                                const std::vector<Drawable*>& drawables) {
    (void)world;
    detail::Target* target =
        camera.targetTexture() ? targetOf(camera.targetTexture()) : &gpu->screen;
    if (!target) return;
    const CameraPass pass = beginCameraPass(camera, *target);
    // Points are depth tested: then the whole pass, its clear included,
    // draws with the depth buffer attached.
    target->keepDepthAttached = gatherPoints(pass, drawables) && target->depth;
    if (target->keepDepthAttached) detail::bindColorOnly(*target);
    clearCamera(camera, pass);
    drawPoints(pass);
    drawBatches(pass, drawables);
    glDisable(GL_SCISSOR_TEST);
}

Renderer::Impl::CameraPass Renderer::Impl::beginCameraPass(Camera& camera, detail::Target& target) {
    if (!camera.targetTexture()) camera.setScreenArea(window.presentationArea());
    // The presentation area, or the whole window for a camera that fills it.
    const PixelRect area =
        camera.targetTexture() ? PixelRect{0, 0, target.width, target.height} : camera.pixelRect();

    detail::bindColorOnly(target);
    const PixelRect rows = target.stored(area);
    glViewport(rows.x, rows.y, rows.width, rows.height);
    // Scissor only a part of the target: a whole-target clear is much cheaper unscissored.
    const bool wholeTarget = area == PixelRect{0, 0, target.width, target.height};
    if (wholeTarget) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(rows.x, rows.y, rows.width, rows.height);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);

    const Mat4 flip = target.clipFlip();
    const Mat4 projection = flip * camera.projection();
    CameraPass pass{&camera,
                    &target,
                    wholeTarget,
                    camera.view(),
                    projection,
                    camera.useJitteredProjectionForTransparentObjects
                        ? projection
                        : flip * camera.nonJitteredProjection(),
                    rows,
                    {}};
    if (overlayFrame.target == &target) {
        // The overlay's pixels, counted from the bottom as the area is, in the pass's clip space.
        const float sx = 2.0f / static_cast<float>(std::max(1, area.width));
        const float sy =
            (target.upsideDown ? -2.0f : 2.0f) / static_cast<float>(std::max(1, area.height));
        for (const detail::AxisBox& b : overlayFrame.opaque) {
            const float ya = (b.y0 - static_cast<float>(area.y)) * sy - std::copysign(1.0f, sy);
            const float yb = (b.y1 - static_cast<float>(area.y)) * sy - std::copysign(1.0f, sy);
            pass.covered.push_back(
                {(b.x0 - static_cast<float>(area.x)) * sx - 1.0f, std::min(ya, yb),
                 (b.x1 - static_cast<float>(area.x)) * sx - 1.0f, std::max(ya, yb)});
        }
    }
    return pass;
}

void Renderer::Impl::clearCamera(Camera& camera, const CameraPass& pass) {
    detail::GpuState& g = *gpu;
    switch (camera.clear) {
        case CameraClear::Color: {
            const Rgba c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT);
            detail::clearDepth(*pass.target, pass.wholeTarget);
            break;
        }
        case CameraClear::Sky: {
            detail::clearDepth(*pass.target, pass.wholeTarget);
            const Material& skyMaterial = camera.skyMaterial() ? *camera.skyMaterial() : sky;
            const Mat4 skyProjection =
                camera.orthographic
                    ? pass.target->clipFlip() *
                          glm::perspective(glm::radians(60.0f), camera.aspect(), 0.1f, 10.0f)
                    : pass.projection;
            detail::applyBlend(detail::Blend::Opaque);
            stats.drawCalls += g.skyPainter.draw(*pass.target, pass.rows,
                                                 skyProjection * Mat4(glm::mat3(pass.view)),
                                                 skyMaterial, g.sky, pass.covered);
            break;
        }
        case CameraClear::DepthOnly:
            detail::clearDepth(*pass.target, pass.wholeTarget);
            break;
        case CameraClear::Nothing:
            break;
    }
}

// Sprites and particle effects, sorted into batches. Fully opaque sprites,
// drawn unblended, take the camera's projection (jittered while frames are
// captured, which smooths their edges over the samples); blended drawings
// take the transparent-objects one. Outside a capture the two are the same.
void Renderer::Impl::drawBatches(const CameraPass& pass, const std::vector<Drawable*>& drawables) {
    detail::GpuState& g = *gpu;
    const Mat4 viewProjection = pass.transparentProjection * pass.view;
    const Mat4 opaqueViewProjection = pass.projection * pass.view;
    const bool opaqueApart = opaqueViewProjection != viewProjection;
    const ViewVolume volume(viewProjection);
    const ViewVolume opaqueVolume(opaqueViewProjection);
    std::vector<BatchItem> items;
    items.reserve(drawables.size());
    std::vector<Mat4> matrices;
    matrices.reserve(drawables.size());
    std::uint32_t sequence = 0;
    for (const Drawable* d : drawables) {
        ++sequence;
        if (d->drawableKind() == Drawable::Kind::Sprite) {
            const auto* s = static_cast<const Sprite*>(d);
            if (!s->visible || s->tint.a <= 0.0f) continue;
            const Mat4 matrix = s->transform().drawMatrix();
            bool imageOpaque = true;
            const GLuint tex =
                s->image.data() ? g.textures.textureFor(s->image, imageOpaque) : g.white;
            // Fully opaque sprites look the same unblended, and cost less to fill.
            const bool opaque = s->tint.a >= 1.0f && imageOpaque;
            if (spriteOutside(opaque ? opaqueVolume : volume, matrix, s->size)) continue;
            items.push_back({s->order, tex, opaque ? detail::Blend::Opaque : detail::Blend::Alpha,
                             sequence, d, static_cast<std::uint32_t>(matrices.size())});
            matrices.push_back(matrix);
        } else if (d->drawableKind() == Drawable::Kind::ParticleEffect) {
            const auto* e = static_cast<const ParticleEffect*>(d);
            if (!e->visible || e->particles().empty()) continue;
            const detail::Blend blend = e->material().shaderName() == "Particles/Additive"
                                            ? detail::Blend::Additive
                                            : detail::Blend::Alpha;
            items.push_back({e->order, effectTexture(g, *e), blend, sequence, d, 0});
        }
    }
    if (items.empty()) return;
    std::sort(items.begin(), items.end(), [](const BatchItem& a, const BatchItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.blend != b.blend) return a.blend < b.blend;
        return a.sequence < b.sequence;
    });

    // Sprites and tiled backdrops leave out what the overlay will cover.
    const std::vector<detail::AxisBox> covered = worldBoxes(viewProjection, pass.covered);
    const Vec3 right(pass.view[0][0], pass.view[1][0], pass.view[2][0]);
    const Vec3 up(pass.view[0][1], pass.view[1][1], pass.view[2][1]);
    g.quads.begin(viewProjection);
    bool drawingOpaque = false;
    for (const BatchItem& item : items) {
        // Only sprites are drawn unblended. The blend changes here anyway, so
        // the switch costs no extra draw call.
        const bool opaque = item.blend == detail::Blend::Opaque;
        if (opaqueApart && opaque != drawingOpaque) {
            g.quads.begin(opaque ? opaqueViewProjection : viewProjection);
            drawingOpaque = opaque;
        }
        if (item.drawable->drawableKind() == Drawable::Kind::Sprite) {
            addSprite(g.quads, item.texture, item.blend, *static_cast<const Sprite*>(item.drawable),
                      matrices[item.matrix], covered, stats.coveredCuts);
            ++stats.sprites;
        } else {
            const auto& effect = *static_cast<const ParticleEffect*>(item.drawable);
            stats.particles +=
                addEffect(g.quads, item.texture, item.blend, effect, effectTiles(g, effect), right,
                          up, volume, covered, stats.coveredCuts);
        }
    }
    g.quads.flush();
}

}  // namespace platform
