// Render textures: the pool of temporary ones, copies through materials,
// the active texture and pixel read-back.

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/render/detail/renderer_impl.h"

namespace platform {

namespace {

// Counts frames since the last use with a strict comparison in agePool: a free texture last used
// in frame 100 is still kept in frame 115 and dropped in frame 116.
constexpr std::int64_t kPoolKeepFrames = 15;

}  // namespace

// Turns a handle into what the GPU draws into: the empty handle gives the screen, any other is
// looked up among the targets. Null without a GPU, so callers test the result before using it.
detail::Target* Renderer::Impl::targetOf(const RenderTexture& texture) {
    if (!gpu) return nullptr;
    if (!texture) return &gpu->screen;
    return gpu->targets.targetFor(texture);
}

// Drops pool entries that are both free and idle too long; one still in use stays however old it
// is. Only the pool's own handle goes, and copies held elsewhere keep their shared Data alive.
void Renderer::Impl::agePool() {
    std::erase_if(pool, [&](const detail::PooledTexture& p) {
        return !p.texture.data()->inUse && frame - p.lastUsedFrame > kPoolKeepFrames;
    });
}

// Fills in a description only; the GPU side follows when targetOf first meets the handle. Sizes
// below 1 become 1 and a negative depth becomes 0, so a request for 0 × -5 gives a 1 × 1 texture.
RenderTexture Renderer::createRenderTexture(int width, int height, int depthBits,
                                            TextureFormat format) {
    auto data = std::make_shared<RenderTexture::Data>();
    data->width = std::max(1, width);
    data->height = std::max(1, height);
    data->depthBits = std::max(0, depthBits);
    data->format = format;
    data->id = impl_->nextTextureId++;
    return RenderTexture(std::move(data));
}

RenderTexture Renderer::temporaryRenderTexture(int width, int height, int depthBits,
                                               TextureFormat format) {
    // Clamped before the search, just as createRenderTexture does: a request for width 0 would
    // otherwise never match the 1-wide entry it made earlier, and the pool would gain an entry
    // each time.
    width = std::max(1, width);
    height = std::max(1, height);
    depthBits = std::max(0, depthBits);
    for (auto& p : impl_->pool) {
        auto& d = *p.texture.data();
        // All four properties must match exactly; a larger free texture is not taken. Nothing here
        // clears a reused one, so callers cannot count on its contents.
        if (!d.inUse && d.width == width && d.height == height && d.depthBits == depthBits &&
            d.format == format) {
            d.inUse = true;
            p.lastUsedFrame = impl_->frame;
            return p.texture;
        }
    }
    RenderTexture t = createRenderTexture(width, height, depthBits, format);
    t.data()->temporary = true;
    t.data()->inUse = true;
    // The pool and the caller share one Data, so an inUse flag changed through either handle is
    // seen through both.
    impl_->pool.push_back({t, impl_->frame});
    return t;
}

// After this the caller must stop using the texture, since the next matching request may hand out
// the same one. Empty handles and textures from createRenderTexture are ignored.
void Renderer::releaseTemporary(const RenderTexture& texture) {
    if (!texture || !texture.data()->temporary) return;
    texture.data()->inUse = false;
    // Idle time starts at the release, not at the request; otherwise a texture held for 100 frames
    // would be dropped the next time the pool is aged.
    for (auto& p : impl_->pool)
        if (p.texture == texture) p.lastUsedFrame = impl_->frame;
}

std::vector<RenderTexture> Renderer::pooledRenderTextures() const {
    std::vector<RenderTexture> out;
    for (const auto& p : impl_->pool) out.push_back(p.texture);
    return out;
}

void Renderer::blit(const RenderTexture& source, const RenderTexture& destination) {
    Impl& r = *impl_;
    if (!r.gpu) return;
    detail::Target* src = r.targetOf(source);
    detail::Target* dst = r.targetOf(destination);
    if (!src || !dst || src == dst) return;
    // Of the same size, rows and kind of texel the copy moves bytes as they
    // are: the driver copies memory, where drawing the copy as a pass costs a
    // software rasteriser as much as shading the whole picture.
    if (src->width == dst->width && src->height == dst->height &&
        src->upsideDown == dst->upsideDown && src->halfFloat == dst->halfFloat) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, src->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst->framebuffer);
        // The scissor test also clips framebuffer blits, so a rectangle left from earlier drawing
        // would cut the copy short.
        glDisable(GL_SCISSOR_TEST);
        // Copies colour only; the destination's depth stays as it was.
        glBlitFramebuffer(0, 0, src->width, src->height, 0, 0, dst->width, dst->height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, dst->framebuffer);
        ++r.stats.drawCalls;
        return;
    }
    // Differing sizes, row order or texel kind need a drawn pass, for instance 1920 × 1080 into
    // 960 × 540. That overload counts the draw call itself.
    blit(source, destination, Material::fromShader("Hidden/Blit"), 0);
}

void Renderer::blit(const RenderTexture& source, const RenderTexture& destination,
                    const Material& material, int pass) {
    Impl& r = *impl_;
    if (!r.gpu) return;
    detail::GpuState& g = *r.gpu;
    detail::Target* src = r.targetOf(source);
    detail::Target* dst = r.targetOf(destination);
    if (!src || !dst || src == dst) return;

    detail::Program* program = &g.blit;
    // The pass number matters only for this shader: 1 picks the reducing program, any other value
    // the accumulating one. Other materials are drawn with the plain blit program.
    if (material.shaderName() == "Hidden/Tools/Resolve")
        program = pass == 1 ? &g.resolveReduce : &g.resolveAccumulate;

    // The material's textures first: a render texture used for the first
    // time gets its target now, which binds a framebuffer and a texture of its
    // own, so nothing may be bound for the pass before.
    struct Bound {
        GLint at;
        GLuint texture;
    };
    std::vector<Bound> bound;
    for (const auto& [name, ref] : material.textures()) {
        // The source takes the main texture's place on unit 0, whatever the material holds under
        // that name.
        if (name == shader_property::kMainTex) continue;
        const GLint at = program->uniform(name);
        // A negative location means the program has no such uniform, so the texture would only use
        // up a unit.
        if (at < 0) continue;
        GLuint tex = g.white;
        if (const auto* img = std::get_if<Image>(&ref)) tex = g.textures.textureFor(*img);
        if (const auto* rt = std::get_if<RenderTexture>(&ref)) {
            if (detail::Target* t = r.targetOf(*rt)) tex = t->color;
        }
        bound.push_back({at, tex});
    }

    glBindFramebuffer(GL_FRAMEBUFFER, dst->framebuffer);
    glViewport(0, 0, dst->width, dst->height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    detail::applyBlend(detail::Blend::Opaque);
    program->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src->color);
    glUniform1i(program->uniform(shader_property::kMainTex), 0);
    // Flips only when the two store their rows in opposite order; two upside-down targets need no
    // flip.
    glUniform1f(program->uniform("uFlipY"), src->upsideDown != dst->upsideDown ? 1.0f : 0.0f);
    for (std::size_t i = 0; i < bound.size(); ++i) {
        // Unit 0 belongs to the source, so bound[0] goes to unit 1, bound[1] to unit 2 and so on.
        const GLint unit = static_cast<GLint>(i) + 1;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, bound[i].texture);
        glUniform1i(bound[i].at, unit);
    }
    // glUniform calls act on the program in use, so these must follow program->use(). Names the
    // program lacks are skipped.
    for (const auto& [name, value] : material.floats())
        if (GLint at = program->uniform(name); at >= 0) glUniform1f(at, value);
    for (const auto& [name, c] : material.colors())
        if (GLint at = program->uniform(name); at >= 0) glUniform4f(at, c.r, c.g, c.b, c.a);
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    ++r.stats.drawCalls;
}

RenderTexture Renderer::activeRenderTexture() const {
    return impl_->active;
}
// Chooses what readPixels and beginReadPixels read from; the empty handle chooses the screen.
// Nothing is bound on the GPU here.
void Renderer::setActiveRenderTexture(RenderTexture texture) {
    impl_->active = std::move(texture);
}

// Copies a rectangle of the active texture into an image and waits for the GPU to deliver it.
// destY counts up from the image's bottom row. Rectangles that stick out of the source or the
// image are refused, not clipped, and the image is then left untouched.
bool Renderer::readPixels(PixelRect rect, Image& into, int destX, int destY) {
    Impl& r = *impl_;
    detail::Target* src = r.targetOf(r.active);
    if (!src) return false;
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > src->width || rect.y + rect.height > src->height)
        return false;
    if (destX < 0 || destY < 0 || destX + rect.width > into.width() ||
        destY + rect.height > into.height())
        return false;

    glBindFramebuffer(GL_READ_FRAMEBUFFER, src->framebuffer);
    // The copy below steps by exactly rowBytes, so rows must arrive without padding: an alignment
    // of 8 left from elsewhere would stretch a row of 3 pixels from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const PixelRect rows = src->stored(rect);
    const std::size_t count = static_cast<std::size_t>(rect.width) * rect.height * 4;
    std::vector<std::uint8_t> bytes(count);
    if (src->halfFloat) {
        std::vector<float> floats(count);
        glReadPixels(rows.x, rows.y, rows.width, rows.height, GL_RGBA, GL_FLOAT, floats.data());
        for (std::size_t i = 0; i < count; ++i) bytes[i] = detail::channelByte(floats[i]);
    } else {
        glReadPixels(rows.x, rows.y, rows.width, rows.height, GL_RGBA, GL_UNSIGNED_BYTE,
                     bytes.data());
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GPU rows usually run from the bottom, image rows from the top.
    auto& px = into.mutablePixels();
    const int imageHeight = into.height();
    const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * 4;
    for (int row = 0; row < rect.height; ++row) {
        const int fromBottom = src->upsideDown ? rect.height - 1 - row : row;
        // With an image 10 high, destY 2 and a rectangle 4 high, row 0 lands in image row 7 and
        // row 3 in row 4. From an upside-down source row 0 has fromBottom 3 and lands in row 4.
        const int imageRow = imageHeight - 1 - (destY + fromBottom);
        std::memcpy(&px[(static_cast<std::size_t>(imageRow) * into.width() + destX) * 4],
                    &bytes[row * rowBytes], rowBytes);
    }
    into.apply();
    return true;
}

// Starts a read of the active texture into a GPU buffer and returns a ticket for finishReadPixels,
// or 0 when refused. A ticket holds its buffer until it is finished, so abandoned tickets make
// later reads create more buffers.
std::uint64_t Renderer::beginReadPixels(PixelRect rect) {
    Impl& r = *impl_;
    detail::Target* src = r.targetOf(r.active);
    // Half-float targets are refused because the bytes go straight to the buffer, with no step to
    // convert them. A non-null source also proves there is a GPU, which the use of r.gpu below
    // relies on.
    if (!src || src->halfFloat) return 0;
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > src->width || rect.y + rect.height > src->height)
        return 0;
    auto& reads = r.gpu->pixelReads;
    const std::size_t bytes = static_cast<std::size_t>(rect.width) * rect.height * 4;
    // A free buffer, one large enough where there is one.
    detail::GpuState::PixelRead* read = nullptr;
    // Ticket 0 marks a free buffer. The first free one is taken, then replaced by any later one
    // that is large enough: for 300 bytes, free capacities of 100, 400 and 200 end at 400. If none
    // is large enough, the first free one is enlarged below.
    for (auto& candidate : reads)
        if (candidate.ticket == 0 && (!read || candidate.capacity >= bytes)) read = &candidate;
    if (!read) {
        read = &reads.emplace_back();
        glGenBuffers(1, &read->buffer);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, read->buffer);
    if (read->capacity < bytes) {
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
        read->capacity = bytes;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const PixelRect rows = src->stored(rect);
    // With a pack buffer bound the last argument is an offset into it, so nullptr means its start.
    glReadPixels(rows.x, rows.y, rows.width, rows.height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Left bound, it would make the next glReadPixels in readPixels take its memory pointer for a
    // buffer offset.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Sent to the driver now, so the copy runs while the caller goes on.
    glFlush();
    read->ticket = r.nextReadTicket++;
    // Size and row order are kept with the ticket, since finishReadPixels never looks at the
    // source again.
    read->width = rect.width;
    read->height = rect.height;
    read->upsideDown = src->upsideDown;
    return read->ticket;
}

// Delivers a started read, with rows from the top, into a span of exactly width × height × 4
// bytes. A ticket works once: a span of the wrong size uses it up too.
bool Renderer::finishReadPixels(std::uint64_t ticket, std::span<std::uint8_t> out) {
    Impl& r = *impl_;
    if (!r.gpu || ticket == 0) return false;
    auto& reads = r.gpu->pixelReads;
    const auto read =
        std::find_if(reads.begin(), reads.end(), [&](const auto& p) { return p.ticket == ticket; });
    if (read == reads.end()) return false;
    // Freed before anything can fail, so every later return leaves the buffer ready for another
    // read.
    read->ticket = 0;
    const std::size_t rowBytes = static_cast<std::size_t>(read->width) * 4;
    const std::size_t bytes = rowBytes * read->height;
    if (out.size() != bytes) return false;
    // Mapping waits for the copy where it has not finished yet.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, read->buffer);
    const auto* mapped = static_cast<const std::uint8_t*>(
        glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT));
    if (mapped) {
        // GPU rows usually run from the bottom, image rows from the top.
        for (int row = 0; row < read->height; ++row) {
            // For a read 4 rows high, row 0 goes to image row 3; from an upside-down source it
            // stays row 0.
            const int imageRow = read->upsideDown ? row : read->height - 1 - row;
            std::memcpy(&out[static_cast<std::size_t>(imageRow) * rowBytes],
                        mapped + static_cast<std::size_t>(row) * rowBytes, rowBytes);
        }
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return mapped != nullptr;
}

// Makes the screen the active texture for one readPixels call, then puts the caller's choice back
// whether or not the read worked. Gives an empty image on failure.
Image Renderer::readScreen() {
    if (!impl_->gpu) return {};
    Image out = Image::blank(impl_->gpu->screen.width, impl_->gpu->screen.height, "screen");
    const RenderTexture previous = impl_->active;
    impl_->active = {};
    const bool read = readPixels({0, 0, out.width(), out.height()}, out);
    impl_->active = previous;
    return read ? out : Image();
}

bool Renderer::screenshot(const std::filesystem::path& path, std::string& error) {
    if (!impl_->gpu) {
        error = "no GPU: nothing was drawn";
        return false;
    }
    const std::vector<std::uint8_t> png = encodePng(readScreen());
    // An empty image encodes to no bytes, so a failed screen read ends here as well.
    if (png.empty()) {
        error = "PNG encoding failed";
        return false;
    }
    return writeFile(path, png, error);
}

}  // namespace platform
