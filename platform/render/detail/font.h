#pragma once
// Fonts for text labels: TrueType faces (stb_truetype) rasterised on demand
// at the exact pixel size into one glyph atlas, and a built-in line font
// (stb_easy_font) when no font file can be found.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/detail/gl.h"
#include "platform/render/detail/text_layout.h"
#include "platform/render/detail/text_layout_cache.h"
#include "platform/render/ui_painter.h"

namespace platform::detail {

// The first readable file among the usual system font folders for `style`,
// or empty. BRIXOLAN_FONT (a path) is tried first.
[[nodiscard]] std::string findSystemFont(FontStyle style);

class FontSystem {
  public:
    // Without `systemFonts` only the built-in line font is used.
    explicit FontSystem(bool systemFonts = true);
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

    [[nodiscard]] Face* face(FontStyle style) const;
    const Glyph& glyph(Face& face, int pixelSize, char32_t cp);
    bool pack(int w, int h, int& x, int& y);
    void lineFontQuads(const TextLayout& layout, float unit, std::vector<TextQuad>& out) const;

    static constexpr int kAtlasSize = 2048;
    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint8_t> atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyMin_ = kAtlasSize, dirtyMax_ = 0;
    bool full_ = false;
    GLuint atlasTexture_ = 0;
    TextLayoutCache layouts_;  // valid while the atlas keeps its glyphs
};

}  // namespace platform::detail
