#pragma once
// Fonts for text labels: TrueType faces (stb_truetype) rasterised on demand
// at the exact pixel size into one glyph atlas, and a built-in line font
// (stb_easy_font) when no font file can be found. A character the style's
// face lacks comes from the first face that has it: the other style's, then
// the fallback faces (font_files.h); one that no face has is drawn as the
// replacement character U+FFFD.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/detail/font_files.h"
#include "platform/render/detail/gl.h"
#include "platform/render/detail/text_layout.h"
#include "platform/render/detail/text_layout_cache.h"
#include "platform/render/ui_painter.h"

namespace platform::detail {

class FontSystem {
  public:
    // Without `systemFonts` only the built-in line font is used.
    explicit FontSystem(bool systemFonts = true);
    // The packaged faces from the system's folders, the fallback faces from `fallbacks`.
    explicit FontSystem(FallbackFonts fallbacks);
    ~FontSystem();
    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

    // Creates the atlas texture (needs a GL context).
    void initGpu();
    // Clears the atlas when it filled up during the last frame.
    void beginFrame();
    // Lays out `text` at `pixelSize` in `rect` (pixels) and appends its quads.
    // Returns the lines' box.
    UiRect layout(std::string_view text, int pixelSize, FontStyle style, TextAlign align, bool wrap,
                  const UiRect& rect, std::vector<TextQuad>& out);
    // Uploads glyphs added since the last call.
    void upload();
    [[nodiscard]] GLuint atlasTexture() const { return atlasTexture_; }
    [[nodiscard]] bool hasTrueType(FontStyle style) const;
    // Whether a face has `cp` for `style`, loading the fallback faces that
    // are ready if none loaded so far has it.
    [[nodiscard]] bool hasGlyph(char32_t cp, FontStyle style);

  private:
    struct Face;
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // in the atlas (rows from the top)
        int xoff = 0, yoff = 0;          // top-left relative to pen and baseline (y down)
        float advance = 0.0f;
        bool inAtlas = false;
    };
    class FaceMetrics;
    class LineFontMetrics;

    // The face and glyph that draw a character in a style.
    struct Source {
        std::int16_t face = kMissing;  // index into faces_, or kMissing / kPending
        std::uint16_t glyph = 0;
    };
    static constexpr std::int16_t kMissing = -1;
    static constexpr std::int16_t kPending = -2;
    static constexpr std::int16_t kUnknown = -3;   // in latinSources_: not looked up yet
    static constexpr char32_t kLatinEnd = 0x250;   // the Latin blocks, looked up without hashing
    static constexpr std::size_t kMaxFaces = 255;  // face indices fit the glyph key's byte

    void loadPackagedFaces();
    bool addFace(std::vector<unsigned char> bytes, FontStyle style, bool fallback);
    [[nodiscard]] int primary(FontStyle style) const;
    [[nodiscard]] Source search(FontStyle style, char32_t cp) const;
    Source sourceOf(FontStyle style, char32_t cp);
    // What draws a character that no face has (or not yet: while a face
    // that may have it is on its way it is left out).
    [[nodiscard]] Source replacementOf(FontStyle style) const;
    [[nodiscard]] float scaleOf(int face, int pixelSize) const;
    const Glyph& glyph(int face, int pixelSize, int glyphIndex);
    bool pack(int w, int h, int& x, int& y);
    void lineFontQuads(const TextLayout& layout, float unit, std::vector<TextQuad>& out) const;

    static constexpr int kAtlasSize = 2048;
    std::vector<std::unique_ptr<Face>> faces_;
    int regular_ = -1, bold_ = -1;  // the packaged faces in faces_
    FallbackFonts fallbacks_;
    std::unordered_map<std::uint64_t, Source> sources_;  // by style and character
    std::array<std::array<Source, kLatinEnd>, 2> latinSources_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint8_t> atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyMin_ = kAtlasSize, dirtyMax_ = 0;
    bool full_ = false;
    GLuint atlasTexture_ = 0;
    TextLayoutCache layouts_;  // valid while the atlas keeps its glyphs
};

}  // namespace platform::detail
