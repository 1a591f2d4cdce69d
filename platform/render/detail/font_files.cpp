#include "platform/render/detail/font_files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::detail {

namespace {

bool readable(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return static_cast<bool>(f);
}

}  // namespace

std::vector<unsigned char> readFontFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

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
    for (const auto& path : candidates)
        if (readable(path)) return path;
    return {};
}

std::vector<std::string> findFallbackFonts() {
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("BRIXOLAN_FALLBACK_FONT"); env && *env)
        candidates.push_back(env);
    // DroidSansFallback.ttf holds Hangul, which the "Full" file (Japanese
    // forms of the ideographs) lacks; the latter comes second.
    for (const char* path : {"/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf",
                             "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                             "/usr/share/fonts/google-droid-sans-fonts/DroidSansFallbackFull.ttf",
                             "/usr/share/fonts/droid/DroidSansFallbackFull.ttf"})
        candidates.emplace_back(path);
    std::vector<std::string> found;
    for (auto& path : candidates)
        if (readable(path)) found.push_back(std::move(path));
    return found;
}

FallbackFonts FallbackFonts::none() {
    return {[](char32_t, FontStyle) { return Answer::None; }, [](FontFile&) { return false; }};
}

#ifdef __EMSCRIPTEN__

namespace {

// The page script's font pieces (Module.brixolanFonts): need() says whether
// a piece that has the character is on its way (1) or none has it (0);
// take() hands over a piece that arrived, written to /fonts/N.ttf, as
// N * 2 + 1 for a bold one, N * 2 for a regular one, or -1.
// clang-format off
EM_JS(int, pageFontNeed, (int cp, int bold), {
    return Module.brixolanFonts ? Module.brixolanFonts.need(cp, !!bold) : 0;
});
EM_JS(int, pageFontTake, (), {
    return Module.brixolanFonts ? Module.brixolanFonts.take() : -1;
});
// clang-format on

}  // namespace

FallbackFonts FallbackFonts::system() {
    const auto request = [](char32_t cp, FontStyle style) {
        return pageFontNeed(static_cast<int>(cp), style == FontStyle::Bold) ? Answer::Pending
                                                                            : Answer::None;
    };
    const auto take = [](FontFile& file) {
        for (;;) {
            const int taken = pageFontTake();
            if (taken < 0) return false;
            const std::string path = "/fonts/" + std::to_string(taken / 2) + ".ttf";
            file.bytes = readFontFile(path);
            file.style = taken % 2 ? FontStyle::Bold : FontStyle::Regular;
            // The face keeps its own copy.
            std::remove(path.c_str());
            if (!file.bytes.empty()) return true;
        }
    };
    return {request, take};
}

#else

FallbackFonts FallbackFonts::system() {
    // The files not yet handed out; none until the first request.
    auto files = std::make_shared<std::optional<std::vector<std::string> > >();
    const auto request = [files](char32_t, FontStyle) {
        if (!*files) *files = findFallbackFonts();
        return Answer::None;
    };
    const auto take = [files](FontFile& file) {
        while (*files && !(*files)->empty()) {
            file.bytes = readFontFile((*files)->front());
            file.style = FontStyle::Regular;
            (*files)->erase((*files)->begin());
            if (!file.bytes.empty()) return true;
        }
        return false;
    };
    return {request, take};
}

#endif

}  // namespace platform::detail
