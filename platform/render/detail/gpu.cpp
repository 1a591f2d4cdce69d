/*
 * Turns images, render textures and quads into OpenGL ES objects and draw calls. The texture and
 * target caches key entries by the address of the shared data and hold a weak owner, so a reused
 * address is noticed and sweep() can free entries whose owner is gone. The texture and the alpha
 * facts taken from the pixels each remember the image version they were made from and are redone
 * when it differs. Quads collect in the batch until the texture, blend or matrix changes, it fills
 * up, or flush() is called. All GL work, destructors included, needs the context to be current.
 */
#include "platform/render/detail/gpu.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/render/detail/shaders.h"

namespace platform::detail {

namespace {

// Returns a shader the caller must delete, or 0 with the driver's log in `error`; a failed shader
// is already deleted here.
GLuint compileShader(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compilation failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Compares whole names one by one, since a substring search would also accept a longer name that
// merely contains this one.
bool hasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
}

GLint wrapOf(TextureWrap w) {
    return w == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}
GLint filterOf(TextureFilter f) {
    return f == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
}

}  // namespace

// Clamps before scaling, so out-of-range colours saturate instead of wrapping round in the byte.
// Halves round up: 0.5 gives 127.5 and so 128.
std::uint8_t channelByte(float c) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// --- Program -------------------------------------------------------------------

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

// On failure nothing is left behind: id_ is set only once both shaders compile, and goes back to 0
// if the link fails.
bool Program::build(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = compileShader(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // The shaders are still attached, so GL only marks them for deletion here and frees them
    // together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("program link failed: ") + log;
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    return true;
}

// Asks the driver once per name. A name the program lacks is cached too, as -1, which the
// glUniform calls silently ignore.
GLint Program::uniform(const std::string& name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint at = glGetUniformLocation(id_, name.c_str());
    uniforms_.emplace(name, at);
    return at;
}

// --- Textures ------------------------------------------------------------------

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture);
}

TextureCache::Entry& TextureCache::entryFor(const std::shared_ptr<Image::Data>& data) {
    Entry& e = entries_[data.get()];
    if (e.owner.lock() != data) {
        // A new image (possibly at the address of a freed one).
        e.owner = data;
        // No version is expected to reach this value, so everything cached counts as out of date.
        // The texture name itself is kept, and the next upload() refills it for the new image.
        e.version = ~0ull;
        e.opacityVersion = ~0ull;
        e.blocksVersion = ~0ull;
        e.bandsVersion = ~0ull;
    }
    return e;
}

// Finds two fully opaque rectangles through the centre pixel: `wide` takes the longest run along
// the middle row and then adds rows, `tall` does the same from the middle column. For a 5x5 image
// with only its corners transparent, wide is x 0 to 5, y 1 to 4, and tall is x 1 to 4, y 0 to 5
// (ends exclusive). A centre pixel that isn't fully opaque leaves both empty.
OpaqueBands opaqueBandsOf(int width, int height, const std::uint8_t* rgba) {
    OpaqueBands bands;
    bands.width = width;
    bands.height = height;
    const auto opaque = [&](int x, int y) {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    3] == 255;
    };
    // The run of `size` lines around `middle` for which `holds` is true: [from, to).
    const auto run = [](int size, int middle, auto&& holds, int& from, int& to) {
        from = to = middle;
        if (size <= 0 || !holds(middle)) return;
        to = middle + 1;
        while (from > 0 && holds(from - 1)) --from;
        while (to < size && holds(to)) ++to;
    };
    const int midX = width / 2, midY = height / 2;
    OpaqueBands::Rect& wide = bands.wide;
    run(
        width, midX, [&](int x) { return opaque(x, midY); }, wide.x0, wide.x1);
    // A row joins only if it is opaque over the whole span found above, which keeps the result a
    // true rectangle. The middle row passes by construction, so the height is at least 1.
    if (wide.x0 < wide.x1) {
        const auto rowHolds = [&](int y) {
            for (int x = wide.x0; x < wide.x1; ++x)
                if (!opaque(x, y)) return false;
            return true;
        };
        run(height, midY, rowHolds, wide.y0, wide.y1);
    }
    OpaqueBands::Rect& tall = bands.tall;
    run(
        height, midY, [&](int y) { return opaque(midX, y); }, tall.y0, tall.y1);
    if (tall.y0 < tall.y1) {
        const auto columnHolds = [&](int x) {
            for (int y = tall.y0; y < tall.y1; ++y)
                if (!opaque(x, y)) return false;
            return true;
        };
        run(width, midX, columnHolds, tall.x0, tall.x1);
    }
    // A failed run leaves both ends at the middle, not at zero, so an empty rectangle is reset to
    // the default one.
    if (tall.x0 == tall.x1 || tall.y0 == tall.y1) tall = {};
    if (wide.x0 == wide.x1 || wide.y0 == wide.y1) wide = {};
    return bands;
}

const OpaqueBands* TextureCache::opaqueBandsOf(const Image& image) {
    const auto& data = image.data();
    if (!data || data->width <= 0 || data->height <= 0) return nullptr;
    Entry& e = entryFor(data);
    if (e.bandsVersion != data->version) {
        e.bands = detail::opaqueBandsOf(data->width, data->height, data->pixels.data());
        e.bandsVersion = data->version;
    }
    return &e.bands;
}

// Marks the blocks of the image that can show anything, then merges them into rectangles. The
// result depends on the wrap mode as well as the pixels, yet only the version is compared, so a
// change of either has to come with a new version.
const BlockMask* TextureCache::blocksOf(const Image& image) {
    const auto& data = image.data();
    if (!data || data->width <= 0 || data->height <= 0) return nullptr;
    Entry& e = entryFor(data);
    if (e.blocksVersion == data->version) return &e.blocks;
    const int w = data->width, h = data->height, n = BlockMask::kBlock;
    BlockMask& m = e.blocks;
    // Rounds up so that a partial block at the right or bottom edge is counted: with blocks of 8,
    // a width of 17 would need 3.
    m.across = (w + n - 1) / n;
    m.down = (h + n - 1) / n;
    m.used.assign(static_cast<std::size_t>(m.across * m.down), 0);
    const bool wraps = data->wrap == TextureWrap::Repeat;
    // Brings a neighbour's coordinate back into the image the way sampling does. For size 10, -1
    // becomes 9 when repeating and 0 when clamping; the second modulo is there because C++ gives a
    // negative remainder for -1 % 10.
    const auto place = [wraps](int i, int size) {
        return wraps ? (i % size + size) % size : std::clamp(i, 0, size - 1);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (data->pixels[static_cast<std::size_t>((y * w + x) * 4 + 3)] == 0) continue;
            // Linear filtering blends in adjacent texels, so a visible pixel can also colour the
            // area of its eight neighbours. Without this margin, a pixel on a block's border would
            // lose its soft edge in the next block.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    m.used[static_cast<std::size_t>(place(y + dy, h) / n * m.across +
                                                    place(x + dx, w) / n)] = 1;
        }
    m.mergeRects();
    e.blocksVersion = data->version;
    return &e.blocks;
}

// Covers each used block by exactly one rectangle. A run of used blocks extends the rectangle
// above only when both ends match; otherwise it starts a new one. Rows using blocks 0-2, 0-2 and
// 0-1 give {0,0,3,2} and {0,2,2,3}. The lists hold indices because push_back may move the
// rectangles.
void BlockMask::mergeRects() {
    rects.clear();
    // The rectangles that reach the row above, left to right as the runs are.
    std::vector<std::size_t> open, stillOpen;
    for (int y = 0; y < down; ++y) {
        stillOpen.clear();
        std::size_t next = 0;
        for (int x = 0; x < across;) {
            if (!at(x, y)) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < across && at(x, y)) ++x;
            while (next < open.size() && rects[open[next]].x0 < from) ++next;
            // Runs and open rectangles both go left to right, so `next` never has to move back
            // within a row.
            if (next < open.size() && rects[open[next]].x0 == from && rects[open[next]].x1 == x) {
                rects[open[next]].y1 = y + 1;
                stillOpen.push_back(open[next++]);
            } else {
                stillOpen.push_back(rects.size());
                rects.push_back({from, y, x, y + 1});
            }
        }
        // A rectangle that no run in this row extended drops out here and can't grow again, even
        // if a later row has the same run.
        open.swap(stillOpen);
    }
}

bool TextureCache::opaqueOf(Entry& e, const Image::Data& data) {
    if (e.opacityVersion != data.version) {
        e.opaque = true;
        // Alpha is the fourth byte of each pixel. One value below 255 settles the answer, so the
        // scan stops there.
        for (std::size_t i = 3; i < data.pixels.size(); i += 4) {
            if (data.pixels[i] != 255) {
                e.opaque = false;
                break;
            }
        }
        e.opacityVersion = data.version;
    }
    return e.opaque;
}

// Does nothing while the version is unchanged. Filter and wrap are also set only past that check,
// so changing them reaches the GPU only with a new version.
void TextureCache::upload(Entry& e, const Image::Data& data) {
    if (!e.texture) glGenTextures(1, &e.texture);
    if (e.version == data.version) return;
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool hasPixels = data.width > 0 && data.height > 0;
    // An image without pixels gets a single white texel, so the texture is still complete and
    // samples as plain white.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, hasPixels ? data.width : 1,
                 hasPixels ? data.height : 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 hasPixels ? data.pixels.data() : white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterOf(data.filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterOf(data.filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapOf(data.wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapOf(data.wrap));
    e.version = data.version;
}

GLuint TextureCache::textureFor(const Image& image) {
    const auto& data = image.data();
    if (!data) return 0;
    Entry& e = entryFor(data);
    upload(e, *data);
    return e.texture;
}

// An image without data reports opaque and texture 0. The opacity check reads the CPU pixels, so
// it does not depend on the upload.
GLuint TextureCache::textureFor(const Image& image, bool& opaque) {
    const auto& data = image.data();
    if (!data) {
        opaque = true;
        return 0;
    }
    Entry& e = entryFor(data);
    opaque = opaqueOf(e, *data);
    upload(e, *data);
    return e.texture;
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry used only for its bands or blocks has no texture yet; GL ignores the name 0
        // when deleting.
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- Targets -------------------------------------------------------------------

bool createTarget(Target& t, int width, int height, int depthBits, TextureFormat format,
                  std::string& error) {
    t.width = std::max(1, width);
    t.height = std::max(1, height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    // 8-bit targets store blue first where the GPU allows it: that is the software
    // rasteriser's own pixel layout, so it fills them faster. Reading back still
    // gives red first.
    enum class Layout { Half, Bgra, Rgba };
    constexpr GLenum kBgra = 0x80E1;  // GL_BGRA_EXT
    const Layout eightBit =
        hasExtension("GL_EXT_texture_format_BGRA8888") ? Layout::Bgra : Layout::Rgba;
    Layout layout = format == TextureFormat::RgbaHalf ? Layout::Half : eightBit;
    // Replaces the colour texture and attaches it to the bound framebuffer, so t.framebuffer must
    // stay bound until the layout is settled. It records the layout in use, which lets the checks
    // below step from half float to BGRA and on to RGBA.
    const auto makeColor = [&](Layout l) {
        if (t.color) glDeleteTextures(1, &t.color);
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        if (l == Layout::Half) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, t.width, t.height, 0, GL_RGBA, GL_HALF_FLOAT,
                         nullptr);
        } else if (l == Layout::Bgra) {
            glTexImage2D(GL_TEXTURE_2D, 0, kBgra, t.width, t.height, 0, kBgra, GL_UNSIGNED_BYTE,
                         nullptr);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        t.halfFloat = l == Layout::Half;
        layout = l;
    };
    makeColor(layout);
    if (depthBits > 0) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                              t.width, t.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE && layout == Layout::Half) {
        // No half-float drawing on this GPU: 8 bits per channel instead.
        makeColor(eightBit);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    if (status != GL_FRAMEBUFFER_COMPLETE && layout == Layout::Bgra) {
        makeColor(Layout::Rgba);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    // A second framebuffer shares the colour texture but has no depth, for drawing that needs
    // none. It is made last because a layout retry would replace the texture it refers to.
    if (status == GL_FRAMEBUFFER_COMPLETE && t.depth) {
        glGenFramebuffers(1, &t.colorFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.colorFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "incomplete framebuffer (status " + std::to_string(status) + ")";
        destroyTarget(t);
        return false;
    }
    return true;
}

// Targets without depth have no second framebuffer and use the main one, as do those that ask to
// keep depth attached.
void bindColorOnly(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.colorFramebuffer && !t.keepDepthAttached
                                          ? t.colorFramebuffer
                                          : t.framebuffer);
}

// Call this before any depth-tested drawing: it carries out the clear that clearDepth() put off.
void bindWithDepth(Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    if (!t.depthClearPending) return;
    // glClear obeys the scissor box and the depth mask, so either could leave old depth behind.
    // The scissor test is restored afterwards; depth writes stay on.
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    t.depthClearPending = false;
}

// A whole clear is only noted, so several in a row cost one and an unused one costs nothing. A
// partial clear runs at once, because it depends on the scissor box set now, and ends with the
// colour-only framebuffer bound.
void clearDepth(Target& t, bool whole) {
    if (!t.depth) return;
    if (whole) {
        // Depth is only written by depth-tested drawing, which does the clear first.
        t.depthClearPending = true;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    bindColorOnly(t);
}

void destroyTarget(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.colorFramebuffer) glDeleteFramebuffers(1, &t.colorFramebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Back to default values, so destroying twice does no harm and targetFor() sees that there is
    // no framebuffer.
    t = Target{};
}

TargetCache::~TargetCache() {
    for (auto& [key, e] : entries_) destroyTarget(e.target);
}

// Creates the target on first use, and returns null when there is no data or creation failed. A
// failure is remembered until another texture takes the entry, so it isn't retried on every call.
Target* TargetCache::targetFor(const RenderTexture& texture) {
    const auto& data = texture.data();
    if (!data) return nullptr;
    Entry& e = entries_[data.get()];
    if (e.owner.lock() != data) {
        destroyTarget(e.target);
        e.owner = data;
        e.failed = false;
    }
    if (!e.target.framebuffer && !e.failed) {
        std::string error;
        e.failed = !createTarget(e.target, data->width, data->height, data->depthBits, data->format,
                                 error);
    }
    return e.failed ? nullptr : &e.target;
}

void TargetCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            destroyTarget(it->second.target);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- Quad batch ----------------------------------------------------------------

void applyBlend(Blend blend) {
    switch (blend) {
        case Blend::Opaque:
            glDisable(GL_BLEND);
            break;
        case Blend::Alpha:
            glEnable(GL_BLEND);
            // Alpha uses GL_ONE for its source so that coverage builds up: 0.5 over 0.5 gives 0.5
            // + 0.5 * 0.5 = 0.75. Weighting it by source alpha, like the colour, would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Blend::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and leaves the destination's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

QuadBatch::~QuadBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool QuadBatch::init(std::string& error) {
    if (!program_.build(shaders::kQuadVertex, shaders::kQuadFragment, error)) return false;
    viewProjection_ = program_.uniform("uViewProjection");
    program_.use();
    glUniform1i(program_.uniform("uTexture"), 0);

    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    // Each quad is two triangles sharing the corner 0-2 diagonal, so corners must be given in
    // order around the quad. Quad 2 gets 8, 9, 10, 8, 10, 11. Indices are 16-bit, which limits
    // kMaxQuads to 16384.
    for (int q = 0; q < kMaxQuads; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        for (std::uint16_t k : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<std::uint16_t>(b + k));
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(QuadVertex) * 4 * kMaxQuads, nullptr, GL_STREAM_DRAW);
    glGenBuffers(1, &ibo_);
    // The vertex array remembers this binding, which is why it is bound first and why flush()
    // never binds the index buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, r)));
    glBindVertexArray(0);
    vertices_.reserve(4 * kMaxQuads);
    return true;
}

void QuadBatch::begin(const Mat4& viewProjection) {
    // Quads already waiting belong to the previous matrix and must be drawn before it is replaced.
    flush();
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
}

// Quads are drawn in the order added, never sorted by texture: textures A, A, B, A take three draw
// calls. The last group stays queued until something calls flush().
void QuadBatch::add(GLuint texture, Blend blend, const QuadVertex (&corners)[4]) {
    if (!vertices_.empty() && (texture != texture_ || blend != blend_)) flush();
    if (vertices_.size() >= 4u * kMaxQuads) flush();
    texture_ = texture;
    blend_ = blend;
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
}

void QuadBatch::flush() {
    if (vertices_.empty()) return;
    program_.use();
    applyBlend(blend_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, so it has to be set again before
    // the upload below.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex));
    // A fresh store of just this size: the GPU may still be drawing from the last one.
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices_.data(), GL_STREAM_DRAW);
    // Four vertices become six indices: two quads are 8 vertices and 12 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                   nullptr);
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace platform::detail
