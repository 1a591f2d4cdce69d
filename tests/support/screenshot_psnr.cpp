// Compares two screenshots of the same size: the peak signal-to-noise ratio
// of the whole picture over its colour channels, and whether each named
// rectangle is identical in both.
//
//   screenshot_psnr BEFORE.png AFTER.png [--min-psnr DB] [NAME=X,Y,W,H ...]
//
// Rectangles are in image pixels from the top left. Prints one line per check
// and exits with 0 when the PSNR reaches DB (default 40) and every rectangle
// is identical, 1 when not, 2 on bad arguments or unreadable files.

#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    unsigned char channel(int x, int y, int c) const {
        return pixels.get()[(static_cast<std::size_t>(y) * width + x) * 4 + c];
    }
};

bool load(const char* path, Picture& out) {
    int channels = 0;
    out.pixels.reset(stbi_load(path, &out.width, &out.height, &channels, 4));
    if (!out.pixels) std::fprintf(stderr, "screenshot_psnr: cannot read %s\n", path);
    return out.pixels != nullptr;
}

struct Region {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

bool parseRegion(const std::string& arg, Region& out) {
    const auto eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    out.name = arg.substr(0, eq);
    return std::sscanf(arg.c_str() + eq + 1, "%d,%d,%d,%d", &out.x, &out.y, &out.width,
                       &out.height) == 4 &&
           out.width > 0 && out.height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: screenshot_psnr BEFORE.png AFTER.png [--min-psnr DB] "
                     "[NAME=X,Y,W,H ...]\n");
        return 2;
    }
    double minPsnr = 40.0;
    std::vector<Region> regions;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--min-psnr" && i + 1 < argc) {
            minPsnr = std::atof(argv[++i]);
            continue;
        }
        Region r;
        if (!parseRegion(arg, r)) {
            std::fprintf(stderr, "screenshot_psnr: bad region \"%s\" (NAME=X,Y,W,H)\n", argv[i]);
            return 2;
        }
        regions.push_back(r);
    }
    Picture a, b;
    if (!load(argv[1], a) || !load(argv[2], b)) return 2;
    if (a.width != b.width || a.height != b.height) {
        std::printf("size differs: %dx%d against %dx%d\n", a.width, a.height, b.width, b.height);
        return 1;
    }

    double squares = 0.0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const double d = a.channel(x, y, c) - b.channel(x, y, c);
                squares += d * d;
            }
    const double mse = squares / (3.0 * a.width * a.height);
    const double psnr = mse == 0.0 ? INFINITY : 10.0 * std::log10(255.0 * 255.0 / mse);
    bool good = psnr >= minPsnr;
    std::printf("psnr %.2f dB (at least %.1f)%s\n", psnr, minPsnr, good ? "" : "  TOO LOW");

    for (const Region& r : regions) {
        if (r.x < 0 || r.y < 0 || r.x + r.width > a.width || r.y + r.height > a.height) {
            std::printf("region %s leaves the picture\n", r.name.c_str());
            good = false;
            continue;
        }
        int differing = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                for (int c = 0; c < 4; ++c)
                    if (a.channel(x, y, c) != b.channel(x, y, c)) {
                        ++differing;
                        break;
                    }
        std::printf("region %s %s", r.name.c_str(), differing ? "DIFFERENT" : "identical");
        if (differing) std::printf(" (%d pixels)", differing);
        std::printf("\n");
        good = good && differing == 0;
    }
    return good ? 0 : 1;
}
