#pragma once
// The quads of texts laid out in the last frames, so that a label that keeps
// its text, size and place is not laid out again every frame.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/ui_painter.h"

namespace platform::detail {

// One quad of text in pixels (y up). Atlas quads are textured from the glyph
// atlas; line-font quads are solid. A replacement quad stands for a
// character that no font has.
struct TextQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    bool solid;
    bool replacement = false;
};

class TextLayoutCache {
  public:
    struct Request {
        std::string_view text;
        int pixelSize;
        FontStyle style;
        TextAlign align;
        bool wrap;
        UiRect rect;
    };

    // The box and quads of an earlier identical request, or null.
    const std::pair<UiRect, std::vector<TextQuad>>* find(const Request& r) {
        const auto it = entries_.find(keyOf(r));
        if (it == entries_.end()) return nullptr;
        it->second.usedInFrame = frame_;
        return &it->second.layout;
    }
    void store(const Request& r, UiRect box, std::vector<TextQuad> quads) {
        entries_[keyOf(r)] = {{box, std::move(quads)}, frame_};
    }
    // A new frame: what the last frame did not use goes.
    void beginFrame() {
        ++frame_;
        std::erase_if(entries_, [&](const auto& e) { return e.second.usedInFrame + 1 < frame_; });
    }
    void clear() { entries_.clear(); }

  private:
    struct Entry {
        std::pair<UiRect, std::vector<TextQuad>> layout;
        std::uint64_t usedInFrame = 0;
    };
    // Every field of the request, in bytes after the text: fixed in length,
    // so no two requests share a key.
    static std::string keyOf(const Request& r) {
        std::string key(r.text);
        const auto append = [&key](const auto& v) {
            key.append(reinterpret_cast<const char*>(&v), sizeof v);
        };
        append(r.pixelSize);
        append(r.style);
        append(r.align);
        append(r.wrap);
        append(r.rect.x);
        append(r.rect.y);
        append(r.rect.width);
        append(r.rect.height);
        return key;
    }

    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform::detail
