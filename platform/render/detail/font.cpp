#include "platform/render/detail/font.h"

#include <stb_easy_font.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace platform::detail {

struct FontSystem::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    std::uint8_t id = 0;
};

namespace {

std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::uint64_t glyphKey(std::uint8_t face, int pixelSize, char32_t cp) {
    return (static_cast<std::uint64_t>(face) << 56) |
           (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32) | cp;
}

// Line-font cell: 12 units per line, capitals about 7 high.
constexpr float kLineFontAscent = 8.0f;
constexpr float kLineFontDescent = -3.0f;
constexpr float kLineFontLine = 12.0f;

char asciiOf(char32_t cp) {
    return cp >= 32 && cp < 127 ? static_cast<char>(cp) : '?';
}

}  // namespace

std::string findSystemFont(FontStyle style) {
    const bool bold = style == FontStyle::Bold;
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("BRIXOLAN_FONT"); env && *env && !bold)
        candidates.push_back(env);
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* folder : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
                               "/usr/share/fonts/dejavu/", "/usr/share/fonts/dejavu-sans-fonts/",
                               "/usr/local/share/fonts/", "/usr/share/fonts/truetype/"})
        candidates.push_back(std::string(folder) + file);
    for (const auto& path : candidates) {
        std::ifstream f(path, std::ios::binary);
        if (f) return path;
    }
    return {};
}

class FontSystem::FaceMetrics : public FontMetrics {
  public:
    FaceMetrics(FontSystem& fonts, Face& face, int pixelSize)
        : fonts_(fonts),
          face_(face),
          pixelSize_(pixelSize),
          scale_(stbtt_ScaleForPixelHeight(&face.info, static_cast<float>(pixelSize))) {}
    [[nodiscard]] float advance(char32_t cp) const override {
        return fonts_.glyph(face_, pixelSize_, cp).advance;
    }
    [[nodiscard]] float kerning(char32_t a, char32_t b) const override {
        return scale_ * static_cast<float>(stbtt_GetCodepointKernAdvance(
                            &face_.info, static_cast<int>(a), static_cast<int>(b)));
    }
    [[nodiscard]] float ascent() const override { return std::ceil(face_.ascent * scale_); }
    [[nodiscard]] float descent() const override { return std::floor(face_.descent * scale_); }
    [[nodiscard]] float lineHeight() const override {
        return std::round((face_.ascent - face_.descent + face_.lineGap) * scale_);
    }

  private:
    FontSystem& fonts_;
    Face& face_;
    int pixelSize_;
    float scale_;
};

class FontSystem::LineFontMetrics : public FontMetrics {
  public:
    explicit LineFontMetrics(float unit) : unit_(unit) {}
    [[nodiscard]] float advance(char32_t cp) const override {
        char s[2] = {asciiOf(cp), 0};
        return static_cast<float>(stb_easy_font_width(s)) * unit_;
    }
    [[nodiscard]] float ascent() const override { return kLineFontAscent * unit_; }
    [[nodiscard]] float descent() const override { return kLineFontDescent * unit_; }
    [[nodiscard]] float lineHeight() const override { return kLineFontLine * unit_; }

  private:
    float unit_;
};

FontSystem::FontSystem(bool systemFonts)
    : atlas_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0) {
    if (!systemFonts) return;
    const auto load = [](FontStyle style, std::uint8_t id) -> std::unique_ptr<Face> {
        const std::string path = findSystemFont(style);
        if (path.empty()) return nullptr;
        auto face = std::make_unique<Face>();
        face->bytes = readAll(path);
        face->id = id;
        if (face->bytes.empty() ||
            !stbtt_InitFont(&face->info, face->bytes.data(),
                            stbtt_GetFontOffsetForIndex(face->bytes.data(), 0)))
            return nullptr;
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        return face;
    };
    regular_ = load(FontStyle::Regular, 1);
    bold_ = load(FontStyle::Bold, 2);
}

FontSystem::~FontSystem() {
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

namespace {

// Uploads rows [y, y + h) of the coverage atlas, which is sampled as white
// with the coverage as alpha, so the quad shader tints it. WebGL has no
// texture swizzle: there the rows go up as luminance 1 and alpha.
void uploadAtlasRows(bool allocate, int width, int y, int h, const std::uint8_t* coverage) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * h * 2, 255);
    for (std::size_t i = 0; i < texels.size() / 2; ++i) texels[2 * i + 1] = coverage[i];
    if (allocate)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, h, 0, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, texels.data());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, h, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                        texels.data());
#else
    if (allocate) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, h, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, h, GL_RED, GL_UNSIGNED_BYTE, coverage);
    }
#endif
}

}  // namespace

void FontSystem::initGpu() {
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    uploadAtlasRows(true, kAtlasSize, 0, kAtlasSize, atlas_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    dirtyMin_ = kAtlasSize;
    dirtyMax_ = 0;
}

bool FontSystem::hasTrueType(FontStyle style) const {
    return face(style) != nullptr;
}

FontSystem::Face* FontSystem::face(FontStyle style) const {
    if (style == FontStyle::Bold && bold_) return bold_.get();
    return regular_.get();
}

void FontSystem::beginFrame() {
    layouts_.beginFrame();
    if (!full_) return;
    layouts_.clear();
    glyphs_.clear();
    std::fill(atlas_.begin(), atlas_.end(), 0);
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    dirtyMin_ = 0;
    dirtyMax_ = kAtlasSize;
    full_ = false;
}

bool FontSystem::pack(int w, int h, int& x, int& y) {
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const FontSystem::Glyph& FontSystem::glyph(Face& f, int pixelSize, char32_t cp) {
    const std::uint64_t key = glyphKey(f.id, pixelSize, cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    const float scale = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(pixelSize));
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(cp), &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    g.w = x1 - x0;
    g.h = y1 - y0;
    g.xoff = x0;
    g.yoff = y0;
    if (g.w > 0 && g.h > 0 && !full_) {
        if (pack(g.w, g.h, g.x, g.y)) {
            stbtt_MakeCodepointBitmap(&f.info,
                                      &atlas_[static_cast<std::size_t>(g.y) * kAtlasSize + g.x],
                                      g.w, g.h, kAtlasSize, scale, scale, static_cast<int>(cp));
            g.inAtlas = true;
            dirtyMin_ = std::min(dirtyMin_, g.y);
            dirtyMax_ = std::max(dirtyMax_, g.y + g.h);
        } else {
            // Drawn without this glyph for one frame; the atlas starts afresh next frame.
            full_ = true;
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

void FontSystem::upload() {
    if (!atlasTexture_ || dirtyMax_ <= dirtyMin_) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    uploadAtlasRows(false, kAtlasSize, dirtyMin_, dirtyMax_ - dirtyMin_,
                    &atlas_[static_cast<std::size_t>(dirtyMin_) * kAtlasSize]);
    dirtyMin_ = kAtlasSize;
    dirtyMax_ = 0;
}

void FontSystem::lineFontQuads(const TextLayout& layout, float unit,
                               std::vector<TextQuad>& out) const {
    // stb_easy_font vertices: x, y, z floats and 4 colour bytes; y grows downwards.
    struct EasyVertex {
        float x, y, z;
        unsigned char c[4];
    };
    EasyVertex buffer[4 * 64];
    for (const PlacedGlyph& g : layout.glyphs) {
        char s[2] = {asciiOf(g.cp), 0};
        const int quads = stb_easy_font_print(0.0f, 0.0f, s, nullptr, buffer, sizeof buffer);
        for (int q = 0; q < quads; ++q) {
            const EasyVertex* v = &buffer[q * 4];
            float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
            for (int k = 1; k < 4; ++k) {
                minX = std::min(minX, v[k].x);
                maxX = std::max(maxX, v[k].x);
                minY = std::min(minY, v[k].y);
                maxY = std::max(maxY, v[k].y);
            }
            const float top = g.baseline + (kLineFontAscent - minY) * unit;
            const float bottom = g.baseline + (kLineFontAscent - maxY) * unit;
            out.push_back({g.x + minX * unit, bottom, g.x + maxX * unit, top, 0, 0, 0, 0, true});
        }
    }
}

UiRect FontSystem::layout(std::string_view text, int pixelSize, FontStyle style, TextAlign align,
                          bool wrap, const UiRect& rect, std::vector<TextQuad>& out) {
    pixelSize = std::clamp(pixelSize, 2, 512);
    const TextLayoutCache::Request request{text, pixelSize, style, align, wrap, rect};
    if (const auto* cached = layouts_.find(request)) {
        out.insert(out.end(), cached->second.begin(), cached->second.end());
        return cached->first;
    }
    std::vector<TextQuad> quads;
    UiRect box;
    Face* f = face(style);
    if (!f) {
        const float unit = static_cast<float>(pixelSize) / kLineFontLine;
        LineFontMetrics metrics(unit);
        const TextLayout laid = layoutText(text, metrics, rect, align, wrap);
        lineFontQuads(laid, unit, quads);
        box = laid.box;
    } else {
        FaceMetrics metrics(*this, *f, pixelSize);
        const TextLayout laid = layoutText(text, metrics, rect, align, wrap);
        const float inv = 1.0f / kAtlasSize;
        for (const PlacedGlyph& pg : laid.glyphs) {
            const Glyph& g = glyph(*f, pixelSize, pg.cp);
            if (!g.inAtlas) continue;
            // Whole pixels keep the rasterised glyph sharp.
            const float x0 = std::floor(pg.x + 0.5f) + static_cast<float>(g.xoff);
            const float top = std::floor(pg.baseline + 0.5f) - static_cast<float>(g.yoff);
            quads.push_back({x0, top - static_cast<float>(g.h), x0 + static_cast<float>(g.w), top,
                             g.x * inv, (g.y + g.h) * inv, (g.x + g.w) * inv, g.y * inv, false});
        }
        box = laid.box;
    }
    out.insert(out.end(), quads.begin(), quads.end());
    // A glyph left out of a full atlas comes back once it starts afresh.
    if (!full_) layouts_.store(request, box, std::move(quads));
    return box;
}

}  // namespace platform::detail
