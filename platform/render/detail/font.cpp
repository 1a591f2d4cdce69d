/*
 * Turns text into quads, from TrueType faces through a shared coverage atlas or, when the style
 * has no face, from a built-in line font. A layout first looks in the layout cache; otherwise each
 * character is resolved to a face and glyph, measured, rasterised into the atlas on first use and
 * placed. New glyphs only touch the atlas in memory, so upload() has to run after the layouts and
 * before their quads are drawn. When the atlas runs full, glyphs are left out until beginFrame()
 * empties it together with the caches that refer to it.
 */
#include "platform/render/detail/font.h"

#include <stb_easy_font.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace platform::detail {

// One loaded font file. info keeps pointers into bytes, so the bytes must stay unchanged for as
// long as the face is used. Faces are held by pointer, so a reference to one survives faces_
// growing when a fallback arrives in the middle of a layout.
struct FontSystem::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float unitScale = 0.0f;  // one font unit in ems
    FontStyle style = FontStyle::Regular;
    bool fallback = false;
};

namespace {

// Packs the face into bits 56 to 63, the size into bits 32 to 47 and the glyph into the low 32.
// Face 1 at size 16 with glyph 36 gives 0x0100001000000024. Keys are distinct only for face
// indices below 256 and sizes below 65536.
std::uint64_t glyphKey(int face, int pixelSize, int glyphIndex) {
    return (static_cast<std::uint64_t>(face & 0xFF) << 56) |
           (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32) |
           static_cast<std::uint32_t>(glyphIndex);
}

std::uint64_t sourceKey(FontStyle style, char32_t cp) {
    return (static_cast<std::uint64_t>(style) << 32) | cp;
}

// Line-font cell: 12 units per line, capitals about 7 high.
constexpr float kLineFontAscent = 8.0f;
// Negative because it lies below the baseline; 8 + 3 leaves one of the 12 units as the gap between
// lines.
constexpr float kLineFontDescent = -3.0f;
constexpr float kLineFontLine = 12.0f;

bool isAscii(char32_t cp) {
    return cp >= 32 && cp < 127;
}

// Control characters also become '?', not only those beyond ASCII.
char asciiOf(char32_t cp) {
    return isAscii(cp) ? static_cast<char>(cp) : '?';
}

}  // namespace

// Measures text for layoutText with the style's own face and whatever faces stand in for it. The
// vertical metrics come from the style's face alone, so a fallback character does not change the
// line height. It may only be made for a style with a loaded face, since the constructor indexes
// faces_ with primary(); layout() checks that first.
class FontSystem::FaceMetrics : public FontMetrics {
  public:
    FaceMetrics(FontSystem& fonts, FontStyle style, int pixelSize)
        : fonts_(fonts),
          style_(style),
          face_(*fonts.faces_[static_cast<std::size_t>(fonts.primary(style))]),
          pixelSize_(pixelSize),
          scale_(stbtt_ScaleForPixelHeight(&face_.info, static_cast<float>(pixelSize))) {}
    // Goes through glyph(), so measuring a character also rasterises it, and the later placing
    // finds it in the glyph cache. A character without a face takes the width of the replacement
    // that stands in for it.
    [[nodiscard]] float advance(char32_t cp) const override {
        Source s = fonts_.sourceOf(style_, cp);
        if (s.face < 0) s = fonts_.replacementOf(style_);
        return fonts_.glyph(s.face, pixelSize_, s.glyph).advance;
    }
    // Between two glyphs of one face only.
    [[nodiscard]] float kerning(char32_t a, char32_t b) const override {
        const Source left = fonts_.sourceOf(style_, a), right = fonts_.sourceOf(style_, b);
        if (left.face < 0 || left.face != right.face) return 0.0f;
        const Face& f = *fonts_.faces_[static_cast<std::size_t>(left.face)];
        // The kerning value is in font units. It needs the scale of the face it came from, which
        // for a fallback face can differ from scale_.
        return fonts_.scaleOf(left.face, pixelSize_) *
               static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, left.glyph, right.glyph));
    }
    // Ascent and descent are rounded away from the baseline so that the whole pixels cover the
    // glyphs: 11.3 becomes 12 and -3.2 becomes -4.
    [[nodiscard]] float ascent() const override { return std::ceil(face_.ascent * scale_); }
    [[nodiscard]] float descent() const override { return std::floor(face_.descent * scale_); }
    [[nodiscard]] float lineHeight() const override {
        return std::round((face_.ascent - face_.descent + face_.lineGap) * scale_);
    }

  private:
    FontSystem& fonts_;
    FontStyle style_;
    const Face& face_;
    int pixelSize_;
    float scale_;
};

class FontSystem::LineFontMetrics : public FontMetrics {
  public:
    explicit LineFontMetrics(float unit) : unit_(unit) {}
    [[nodiscard]] float advance(char32_t cp) const override {
        // stb_easy_font measures a terminated string, hence the second byte.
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
    : fallbacks_(FallbackFonts::none()),
      atlas_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0) {
    // kUnknown marks a character not looked up yet. Without this fill sourceOf() would take the
    // initial entries for finished answers.
    for (auto& sources : latinSources_) sources.fill({kUnknown, 0});
    if (!systemFonts) return;
    fallbacks_ = FallbackFonts::system();
    loadPackagedFaces();
}

FontSystem::FontSystem(FallbackFonts fallbacks)
    : fallbacks_(std::move(fallbacks)),
      atlas_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0) {
    for (auto& sources : latinSources_) sources.fill({kUnknown, 0});
    loadPackagedFaces();
}

void FontSystem::loadPackagedFaces() {
    for (const FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        const std::string path = findSystemFont(style);
        // A style whose file is absent or unreadable keeps its index unset, and the other style is
        // still tried.
        if (path.empty() || !addFace(readFontFile(path), style, false)) continue;
        (style == FontStyle::Bold ? bold_ : regular_) = static_cast<int>(faces_.size()) - 1;
    }
}

// Takes ownership of the bytes and appends the face only once it has been parsed, so a failure
// leaves faces_ as it was. Empty data and a full face list are refused as well. On success the new
// face is the last one, which loadPackagedFaces() relies on for its index.
bool FontSystem::addFace(std::vector<unsigned char> bytes, FontStyle style, bool fallback) {
    if (bytes.empty() || faces_.size() >= kMaxFaces) return false;
    auto face = std::make_unique<Face>();
    // Moved in before stbtt_InitFont, which keeps the pointer it is given.
    face->bytes = std::move(bytes);
    face->style = style;
    face->fallback = fallback;
    const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) return false;
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    face->unitScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    faces_.push_back(std::move(face));
    return true;
}

FontSystem::~FontSystem() {
    // The texture exists only after initGpu(); deleting it needs the GL context to be current.
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

namespace {

// Uploads rows [y, y + h) of the coverage atlas, which is sampled as white
// with the coverage as alpha, so the quad shader tints it. WebGL has no
// texture swizzle: there the rows go up as luminance 1 and alpha.
void uploadAtlasRows(bool allocate, int width, int y, int h, const std::uint8_t* coverage) {
    // Rows are tightly packed. The default alignment of 4 would misread rows whose byte length is
    // not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // Every byte starts at 255 and the second of each pair is overwritten, so a coverage of 128
    // becomes the texel (255, 128).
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
        // The swizzle belongs to the texture, so setting it at allocation also serves the later
        // partial uploads.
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

// Sends the whole atlas, including glyphs rasterised before the texture existed, which is why
// nothing is left dirty afterwards.
void FontSystem::initGpu() {
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    uploadAtlasRows(true, kAtlasSize, 0, kAtlasSize, atlas_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // An empty range has its minimum above its maximum, so the first glyph's min and max set both
    // ends.
    dirtyMin_ = kAtlasSize;
    dirtyMax_ = 0;
}

bool FontSystem::hasTrueType(FontStyle style) const {
    return primary(style) >= 0;
}

bool FontSystem::hasGlyph(char32_t cp, FontStyle style) {
    return hasTrueType(style) && sourceOf(style, cp).face >= 0;
}

// Bold gives way to the regular face when no bold one is loaded; regular does not give way to
// bold.
int FontSystem::primary(FontStyle style) const {
    return style == FontStyle::Bold && bold_ >= 0 ? bold_ : regular_;
}

// The style's own face, the other style's, the fallbacks of the style, the
// other fallbacks.
FontSystem::Source FontSystem::search(FontStyle style, char32_t cp) const {
    const auto has = [&](int index, Source& found) {
        if (index < 0) return false;
        const int g = stbtt_FindGlyphIndex(&faces_[static_cast<std::size_t>(index)]->info,
                                           static_cast<int>(cp));
        // Glyph 0 is the font's sign for a missing character, and a larger index than 0xFFFF would
        // not fit into Source.
        if (g <= 0 || g > 0xFFFF) return false;
        found = {static_cast<std::int16_t>(index), static_cast<std::uint16_t>(g)};
        return true;
    };
    Source found;
    const int own = primary(style);
    if (has(own, found)) return found;
    if (has(own == regular_ ? bold_ : regular_, found)) return found;
    for (const bool sameStyle : {true, false})
        for (std::size_t i = 0; i < faces_.size(); ++i)
            if (faces_[i]->fallback && (faces_[i]->style == style) == sameStyle &&
                has(static_cast<int>(i), found))
                return found;
    return {};
}

// Finds the face and glyph for a character and remembers the answer, in a table for low code
// points and in a map for the rest. A character that no loaded face has is requested from the
// fallbacks. A pending answer is not remembered, so that a later call asks again; a final one is,
// even if the character is missing.
FontSystem::Source FontSystem::sourceOf(FontStyle style, char32_t cp) {
    Source* latin = cp < kLatinEnd ? &latinSources_[static_cast<std::size_t>(style)][cp] : nullptr;
    const std::uint64_t key = sourceKey(style, cp);
    if (latin) {
        if (latin->face != kUnknown) return *latin;
    } else if (const auto it = sources_.find(key); it != sources_.end()) {
        return it->second;
    }
    Source found = search(style, cp);
    if (found.face == kMissing) {
        const FallbackFonts::Answer answer = fallbacks_.request(cp, style);
        bool added = false;
        // Takes every file that is ready, which may include ones requested for other characters.
        for (FontFile file; fallbacks_.take(file);)
            added |= addFace(std::move(file.bytes), file.style, true);
        if (added) found = search(style, cp);
        // Asked again next frame.
        if (found.face == kMissing && answer == FallbackFonts::Answer::Pending)
            return {kPending, 0};
    }
    if (latin)
        *latin = found;
    else
        sources_.emplace(key, found);
    return found;
}

// The replacement character, or the face's own sign of a missing glyph.
FontSystem::Source FontSystem::replacementOf(FontStyle style) const {
    // The style must have a loaded face, as the index is used unchecked.
    const int own = primary(style);
    const int g = stbtt_FindGlyphIndex(&faces_[static_cast<std::size_t>(own)]->info, 0xFFFD);
    return {static_cast<std::int16_t>(own), static_cast<std::uint16_t>(g)};
}

// The packaged faces at the size asked for; the fallback faces at the same
// size of an em, so that their characters match the packaged ones'.
float FontSystem::scaleOf(int index, int pixelSize) const {
    // Example at 24 pixels: a reference face with 2048 units per em and 2400 units from ascent to
    // descent has scale 0.01, so its em is 20.48 pixels. A fallback face with 1000 units per em
    // then gets 20.48 / 1000 = 0.02048.
    const Face& f = *faces_[static_cast<std::size_t>(index)];
    const float px = static_cast<float>(pixelSize);
    if (!f.fallback) return stbtt_ScaleForPixelHeight(&f.info, px);
    const Face& reference = *faces_[static_cast<std::size_t>(regular_ >= 0 ? regular_ : bold_)];
    const float em = stbtt_ScaleForPixelHeight(&reference.info, px) / reference.unitScale;
    return em * f.unitScale;
}

// Starts the atlas afresh if it ran full in the frame before. This waits for the start of a frame
// because quads already handed out still point at the old glyph positions.
void FontSystem::beginFrame() {
    layouts_.beginFrame();
    if (!full_) return;
    // Cached layouts hold texture coordinates into the old atlas and must go together with the
    // glyphs.
    layouts_.clear();
    glyphs_.clear();
    std::fill(atlas_.begin(), atlas_.end(), 0);
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    // All rows are marked, so the upload also wipes old glyphs from the texture.
    dirtyMin_ = 0;
    dirtyMax_ = kAtlasSize;
    full_ = false;
}

// Places glyphs left to right on shelves as high as their tallest glyph, with a blank pixel
// between neighbours. From an empty atlas, a 10 by 12 glyph lands at (1, 1) and an 8 by 9 one at
// (12, 1); the next shelf starts at y = 1 + 12 + 1 = 14.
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

// Returns the glyph's metrics, rasterising it the first time. The advance is filled in even when
// there is nothing to draw, as for a space, or no room left, so line breaks stay the same with a
// full atlas. An entry made without room stays without a bitmap until beginFrame() clears the
// cache.
const FontSystem::Glyph& FontSystem::glyph(int face, int pixelSize, int glyphIndex) {
    const std::uint64_t key = glyphKey(face, pixelSize, glyphIndex);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    const stbtt_fontinfo& info = faces_[static_cast<std::size_t>(face)]->info;
    Glyph g;
    const float scale = scaleOf(face, pixelSize);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyphIndex, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    g.w = x1 - x0;
    g.h = y1 - y0;
    g.xoff = x0;
    g.yoff = y0;
    if (g.w > 0 && g.h > 0 && !full_) {
        if (pack(g.w, g.h, g.x, g.y)) {
            // The atlas width as stride lets the glyph be drawn straight into its place.
            stbtt_MakeGlyphBitmap(&info, &atlas_[static_cast<std::size_t>(g.y) * kAtlasSize + g.x],
                                  g.w, g.h, kAtlasSize, scale, scale, glyphIndex);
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
    // Nothing to do without a texture or with an empty range, so calling this each frame costs
    // little.
    if (!atlasTexture_ || dirtyMax_ <= dirtyMin_) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    uploadAtlasRows(false, kAtlasSize, dirtyMin_, dirtyMax_ - dirtyMin_,
                    &atlas_[static_cast<std::size_t>(dirtyMin_) * kAtlasSize]);
    // Back to the empty range, else the same rows would go up again next time.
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
    // Room for 64 quads, enough for one character at a time.
    EasyVertex buffer[4 * 64];
    for (const PlacedGlyph& g : layout.glyphs) {
        char s[2] = {asciiOf(g.cp), 0};
        const int quads = stb_easy_font_print(0.0f, 0.0f, s, nullptr, buffer, sizeof buffer);
        for (int q = 0; q < quads; ++q) {
            const EasyVertex* v = &buffer[q * 4];
            // Taking the extremes makes the result independent of the order of the corners.
            float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
            for (int k = 1; k < 4; ++k) {
                minX = std::min(minX, v[k].x);
                maxX = std::max(maxX, v[k].x);
                minY = std::min(minY, v[k].y);
                maxY = std::max(maxY, v[k].y);
            }
            // Flips y, measured down from the cell's top, to up from the baseline. With unit 2,
            // baseline 100 and a stroke from y 1 to 2, top is 100 + 7 * 2 = 114 and bottom 112.
            const float top = g.baseline + (kLineFontAscent - minY) * unit;
            const float bottom = g.baseline + (kLineFontAscent - maxY) * unit;
            // A character drawn as '?' counts once.
            out.push_back({g.x + minX * unit, bottom, g.x + maxX * unit, top, 0, 0, 0, 0, true,
                           q == 0 && !isAscii(g.cp)});
        }
    }
}

UiRect FontSystem::layout(std::string_view text, int pixelSize, FontStyle style, TextAlign align,
                          bool wrap, const UiRect& rect, std::vector<TextQuad>& out) {
    // Clamped before the request is built, so sizes 1 and 2 share one cache entry.
    pixelSize = std::clamp(pixelSize, 2, 512);
    const TextLayoutCache::Request request{text, pixelSize, style, align, wrap, rect};
    if (const auto* cached = layouts_.find(request)) {
        out.insert(out.end(), cached->second.begin(), cached->second.end());
        return cached->first;
    }
    std::vector<TextQuad> quads;
    UiRect box;
    bool pending = false;
    if (!hasTrueType(style)) {
        // A size of 24 makes each of the 12 cell units 2 pixels.
        const float unit = static_cast<float>(pixelSize) / kLineFontLine;
        LineFontMetrics metrics(unit);
        const TextLayout laid = layoutText(text, metrics, rect, align, wrap);
        lineFontQuads(laid, unit, quads);
        box = laid.box;
    } else {
        FaceMetrics metrics(*this, style, pixelSize);
        const TextLayout laid = layoutText(text, metrics, rect, align, wrap);
        const float inv = 1.0f / kAtlasSize;
        for (const PlacedGlyph& pg : laid.glyphs) {
            Source source = sourceOf(style, pg.cp);
            const bool replaced = source.face < 0;
            if (source.face == kPending) {
                // The character keeps the space measured for its replacement but draws nothing,
                // and the flag keeps this layout out of the cache.
                pending = true;
                continue;
            }
            if (replaced) source = replacementOf(style);
            const Glyph& g = glyph(source.face, pixelSize, source.glyph);
            // Either the glyph has no pixels, like a space, or the atlas had no room for it.
            if (!g.inAtlas) continue;
            // Whole pixels keep the rasterised glyph sharp.
            const float x0 = std::floor(pg.x + 0.5f) + static_cast<float>(g.xoff);
            // yoff counts downwards from the baseline and is negative above it: baseline 100, yoff
            // -9 and height 12 give a top of 109 and a bottom of 97.
            const float top = std::floor(pg.baseline + 0.5f) - static_cast<float>(g.yoff);
            // Atlas rows run downwards, so the quad's bottom edge takes the larger v, g.y + g.h.
            quads.push_back({x0, top - static_cast<float>(g.h), x0 + static_cast<float>(g.w), top,
                             g.x * inv, (g.y + g.h) * inv, (g.x + g.w) * inv, g.y * inv, false,
                             replaced});
        }
        box = laid.box;
    }
    // Copied out first, because storing the layout gives quads away.
    out.insert(out.end(), quads.begin(), quads.end());
    // A glyph left out of a full atlas comes back once it starts afresh, one
    // whose face is on its way once it is there.
    if (!full_ && !pending) layouts_.store(request, box, std::move(quads));
    return box;
}

}  // namespace platform::detail
