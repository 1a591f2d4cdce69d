// Writes the web page's icons, painted by the game's own code, into the
// folder given: icon-192.png and icon-512.png (the manifest's, maskable) and
// favicon.ico (a 32-pixel PNG in an icon file). Run by the web build.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "assets/sprites/app_icon.h"
#include "platform/core/files.h"
#include "platform/render/render_texture.h"

namespace {

// An icon file holding one PNG image: a 6-byte header, one 16-byte entry.
std::vector<std::uint8_t> iconFile(const std::vector<std::uint8_t>& png, int size) {
    const auto le16 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    std::vector<std::uint8_t> out;
    le16(out, 0);  // reserved
    le16(out, 1);  // an icon
    le16(out, 1);  // one image
    out.push_back(static_cast<std::uint8_t>(size));
    out.push_back(static_cast<std::uint8_t>(size));
    out.push_back(0);  // no palette
    out.push_back(0);
    le16(out, 1);   // colour planes
    le16(out, 32);  // bits per pixel
    const auto bytes = static_cast<std::uint32_t>(png.size());
    le16(out, bytes & 0xFFFF);
    le16(out, bytes >> 16);
    le16(out, 22);  // the image's offset
    le16(out, 0);
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: page_icons FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::string error;
    for (const int size : {192, 512}) {
        const auto png = platform::encodePng(sprites::appIcon(size));
        if (png.empty() ||
            !platform::writeFile(folder / ("icon-" + std::to_string(size) + ".png"), png, error)) {
            std::cerr << "page_icons: " << error << "\n";
            return 1;
        }
    }
    const auto small = platform::encodePng(sprites::appIcon(32));
    if (small.empty() || !platform::writeFile(folder / "favicon.ico", iconFile(small, 32), error)) {
        std::cerr << "page_icons: " << error << "\n";
        return 1;
    }
    return 0;
}
