/*
 * Moves the points of one pass from a CPU staging array into a GL buffer and draws them in at most
 * two calls. A caller needs init() to succeed first, then goes through beginWriting(),
 * finishWriting() and draw() in that order. Sprites and quads share one buffer, and the counts
 * kept by finishWriting() tell draw() where one kind ends and the other begins.
 */
#include "platform/render/detail/point_streams.h"

#include <algorithm>

#include "platform/render/detail/shaders.h"

namespace platform::detail {

namespace {

// Points go to the buffer in pieces of at most this many bytes. A driver
// that queues GL calls for a thread of its own (Mesa's glthread, in batches
// of 8 KB) copies a piece that fits a batch into its queue; a larger one
// makes the calling thread wait until the queue has run, and run the rest of
// it itself.
constexpr std::size_t kUploadPiece = 8 * 1024 - 256;

constexpr GLsizei kStride = sizeof(PointInstance);

// Centre and size at `offset` bytes into the bound buffer, colour bytes after them.
void pointAttributes(std::size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(1, divisor);
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<void*>(offset + 16));
    glVertexAttribDivisor(2, divisor);
}

}  // namespace

bool PointStreams::init(std::string& error) {
    using namespace shaders;
    // The shared shading text comes first because it holds the #version line, which GLSL requires
    // ahead of everything but comments and blanks.
    const std::string quadFragment = std::string(kPointShading) + kPointFragmentMain;
    const std::string spriteFragment = std::string(kPointShading) + kPointSpriteFragmentMain;
    if (!quadProgram_.build(kPointVertex, quadFragment.c_str(), error) ||
        !spriteProgram_.build(kPointSpriteVertex, spriteFragment.c_str(), error))
        return false;
    quadUniforms_ = uniformsOf(quadProgram_);
    spriteUniforms_ = uniformsOf(spriteProgram_);

    GLfloat sizes[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, sizes);
    largestSprite_ = std::max(sizes[1], 1.0f);

    // Corner order suits a four-vertex triangle strip: bottom left, bottom right, top left, top
    // right.
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    for (Stream& stream : streams_) {
        glGenBuffers(1, &stream.buffer);
        glGenVertexArrays(1, &stream.spriteVao);
        glBindVertexArray(stream.spriteVao);
        // The buffer must be bound before the attribute pointers are set: the vertex array records
        // whichever GL_ARRAY_BUFFER is bound at that moment.
        glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
        pointAttributes(0, 0);

        glGenVertexArrays(1, &stream.quadVao);
        glBindVertexArray(stream.quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, corners_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
        // Divisor 1 advances the point once per instance while the corners advance per vertex. The
        // offset 0 is provisional; draw() sets the real one.
        pointAttributes(0, 1);
    }
    glBindVertexArray(0);
    return true;
}

// Needs the GL context current. Names still zero, as after a failed init(), are ignored by the
// delete calls.
PointStreams::~PointStreams() {
    glDeleteBuffers(1, &corners_);
    for (Stream& stream : streams_) {
        glDeleteBuffers(1, &stream.buffer);
        glDeleteVertexArrays(1, &stream.spriteVao);
        glDeleteVertexArrays(1, &stream.quadVao);
    }
}

PointStreams::Uniforms PointStreams::uniformsOf(Program& program) {
    return {program.uniform("uView"), program.uniform("uProjection"),
            program.uniform("uPixelsPerUnit"), program.uniform("uUpSign")};
}

void PointStreams::setUniforms(const Uniforms& u, const PointProjection& p) {
    glUniformMatrix4fv(u.view, 1, GL_FALSE, &p.view[0][0]);
    glUniformMatrix4fv(u.projection, 1, GL_FALSE, &p.projection[0][0]);
    if (u.pixelsPerUnit >= 0) glUniform1f(u.pixelsPerUnit, p.pixelsPerUnit());
    // gl_PointCoord does not pass through the projection, so a row flip there has to be handed
    // over separately or the shading would be upside down.
    if (u.upSign >= 0) glUniform1f(u.upSign, p.projection[1][1] < 0.0f ? -1.0f : 1.0f);
}

// Zeroing the counts makes draw() do nothing until finishWriting() is called. The span may hold
// old points, and a later call that grows the staging array invalidates it.
std::span<PointInstance> PointStreams::beginWriting(std::size_t count) {
    room_ = count;
    sprites_ = quads_ = 0;
    if (staging_.size() < count) staging_.resize(count);
    return {staging_.data(), count};
}

// `sprites + quads` must not exceed the count given to beginWriting(). An empty write returns
// before a stream is taken.
void PointStreams::finishWriting(std::size_t sprites, std::size_t quads) {
    sprites_ = sprites;
    quads_ = quads;
    if (empty()) return;
    current_ = &streams_[next_];
    next_ = (next_ + 1) % streams_.size();
    glBindBuffer(GL_ARRAY_BUFFER, current_->buffer);
    const std::size_t bytes = (sprites + quads) * sizeof(PointInstance);
    if (bytes > current_->capacity) {
        // At least doubling keeps reallocations rare: with 20000 bytes held and 24000 needed,
        // 40000 are allocated.
        current_->capacity = std::max(bytes, current_->capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(current_->capacity), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    // The quads go right after the sprites.
    upload(0, {staging_.data(), sprites});
    // Counts back from room_, since the staging array may be longer than this draw's room. With
    // room 10, 6 sprites and 3 quads, entries 7 to 9 go to byte 120 and the unused entry 6 is
    // skipped.
    upload(sprites * sizeof(PointInstance), {staging_.data() + room_ - quads, quads});
}

void PointStreams::upload(std::size_t offset, std::span<const PointInstance> points) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(points.data());
    const std::size_t size = points.size_bytes();
    // A piece may end in the middle of a point, which is harmless as the bytes stay contiguous:
    // 20000 bytes go as 7936, 7936 and 4128.
    for (std::size_t at = 0; at < size; at += kUploadPiece)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset + at),
                        static_cast<GLsizeiptr>(std::min(kUploadPiece, size - at)), bytes + at);
}

int PointStreams::draw(const PointProjection& projection) {
    if (empty()) return 0;
    if (sprites_ > 0) {
        spriteProgram_.use();
        setUniforms(spriteUniforms_, projection);
        glBindVertexArray(current_->spriteVao);
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(sprites_));
    }
    if (quads_ > 0) {
        quadProgram_.use();
        setUniforms(quadUniforms_, projection);
        glBindVertexArray(current_->quadVao);
        // The quads' instances follow the sprites.
        glBindBuffer(GL_ARRAY_BUFFER, current_->buffer);
        // glDrawArraysInstanced takes no first instance, so the pointers are moved past this
        // write's sprites instead.
        pointAttributes(sprites_ * sizeof(PointInstance), 1);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads_));
    }
    glBindVertexArray(0);
    return (sprites_ > 0 ? 1 : 0) + (quads_ > 0 ? 1 : 0);
}

}  // namespace platform::detail
