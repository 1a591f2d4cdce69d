// The camera pass's instanced points: opaque, depth tested, before the
// sprites. Each is a sprite of the point streams unless it is too large on
// screen for one or its centre is beside the view (PointProjection::route).

#include "platform/core/game_object.h"
#include "platform/render/detail/renderer_impl.h"
#include "platform/render/instanced_point.h"

namespace platform {

bool Renderer::Impl::gatherPoints(const CameraPass& pass, const std::vector<Drawable*>& drawables) {
    detail::PointStreams& streams = gpu->points;
    const detail::PointProjection projection{pass.view, pass.projection,
                                             static_cast<float>(pass.rows.height)};
    const float largestSprite = streams.largestSprite();
    // Every drawable could be a point.
    const std::span<detail::PointInstance> room = streams.beginWriting(drawables.size());
    std::size_t sprites = 0, quads = 0;
    // Points usually come in long runs of siblings: their parent's matrix is
    // made once a run. Most share their colour with the point before too.
    const GameObject* parent = nullptr;
    Mat4 parentMatrix(1.0f);
    Rgba color{-1.0f, -1.0f, -1.0f, -1.0f};  // none yet
    std::uint8_t bytes[4] = {};
    for (const Drawable* d : drawables) {
        if (d->drawableKind() != Drawable::Kind::InstancedPoint) continue;
        const auto* p = static_cast<const InstancedPoint*>(d);
        if (!p->visible || p->size <= 0.0f) continue;
        const Transform& t = p->transform();
        if (t.parent() != parent) {
            parent = t.parent();
            parentMatrix = parent ? parent->transform().drawMatrix() : Mat4(1.0f);
        }
        if (p->color != color) {
            color = p->color;
            bytes[0] = detail::channelByte(color.r);
            bytes[1] = detail::channelByte(color.g);
            bytes[2] = detail::channelByte(color.b);
            bytes[3] = detail::channelByte(color.a);
        }
        const Vec3 at = t.drawPosition(parentMatrix);
        const detail::PointInstance point{
            at.x, at.y, at.z, p->size, {bytes[0], bytes[1], bytes[2], bytes[3]}};
        switch (projection.route(point, largestSprite)) {
            case detail::PointProjection::Route::Sprite:
                room[sprites++] = point;
                break;
            case detail::PointProjection::Route::Quad:
                room[room.size() - ++quads] = point;
                break;
            case detail::PointProjection::Route::None:
                break;
        }
    }
    streams.finishWriting(sprites, quads);
    return !streams.empty();
}

void Renderer::Impl::drawPoints(const CameraPass& pass) {
    detail::PointStreams& streams = gpu->points;
    if (streams.empty()) return;
    detail::Target& target = *pass.target;
    if (target.depth) {
        detail::bindWithDepth(target);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    detail::applyBlend(detail::Blend::Opaque);
    const detail::PointProjection projection{pass.view, pass.projection,
                                             static_cast<float>(pass.rows.height)};
    stats.drawCalls += streams.draw(projection);
    glDisable(GL_DEPTH_TEST);
    detail::bindColorOnly(target);
    stats.points += static_cast<int>(streams.written());
}

}  // namespace platform
