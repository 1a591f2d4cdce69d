// The camera pass's instanced points: opaque, depth tested, before the
// sprites. Each is a sprite of the point streams unless it is too large on
// screen for one.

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
    // Points usually come in long runs of siblings: their parent's matrix is made once a run.
    const GameObject* parent = nullptr;
    Mat4 parentMatrix(1.0f);
    for (const Drawable* d : drawables) {
        if (d->drawableKind() != Drawable::Kind::InstancedPoint) continue;
        const auto* p = static_cast<const InstancedPoint*>(d);
        if (!p->visible || p->size <= 0.0f) continue;
        const Transform& t = p->transform();
        if (t.parent() != parent) {
            parent = t.parent();
            parentMatrix = parent ? parent->transform().drawMatrix() : Mat4(1.0f);
        }
        const Vec3 at = t.drawPosition(parentMatrix);
        const detail::PointInstance point{
            at.x,
            at.y,
            at.z,
            p->size,
            {detail::channelByte(p->color.r), detail::channelByte(p->color.g),
             detail::channelByte(p->color.b), detail::channelByte(p->color.a)}};
        if (projection.pixelsAcross(point) > largestSprite)
            room[room.size() - ++quads] = point;
        else
            room[sprites++] = point;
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
