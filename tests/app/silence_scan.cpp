// Finds breaks in recorded sound: runs of exact silence (both channels 0.0)
// of at least a given length between the first and the last sound of a raw
// recording of 48 kHz interleaved stereo 32-bit floats, such as SDL's disk
// audio driver writes. Silence before the first sound (start-up) and after
// the last (the end of the run) is not a break.
//
// Usage: silence_scan FILE [MIN_MS]   (MIN_MS defaults to 5)
// Prints one line per break and a summary; exits 1 when there is a break,
// 2 when the file cannot be read.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: silence_scan FILE [MIN_MS]\n");
        return 2;
    }
    constexpr double kRate = 48000.0;
    const double minMs = argc == 3 ? std::atof(argv[2]) : 5.0;
    const auto minFrames = static_cast<std::int64_t>(minMs * kRate / 1000.0);
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "silence_scan: cannot read %s\n", argv[1]);
        return 2;
    }
    std::vector<float> block(2 * 4096);
    std::int64_t frame = 0, firstSound = -1, lastSound = -1, runStart = 0, longest = 0;
    int breaks = 0;
    for (;;) {
        in.read(reinterpret_cast<char*>(block.data()),
                static_cast<std::streamsize>(block.size() * sizeof(float)));
        const auto frames = static_cast<std::int64_t>(in.gcount() / (2 * sizeof(float)));
        if (frames == 0) break;
        for (std::int64_t i = 0; i < frames; ++i, ++frame) {
            if (block[2 * i] == 0.0f && block[2 * i + 1] == 0.0f) continue;
            if (firstSound >= 0) {
                const std::int64_t run = frame - lastSound - 1;
                if (run > longest) longest = run;
                if (run >= minFrames) {
                    ++breaks;
                    std::printf("break: %.1f ms of silence at %.3f s\n", run / kRate * 1000.0,
                                runStart / kRate);
                }
            } else {
                firstSound = frame;
            }
            lastSound = frame;
            runStart = frame + 1;
        }
    }
    std::printf(
        "%.1f s recorded, sound from %.3f s to %.3f s, longest silence within %.1f ms, "
        "%d break(s) of %.1f ms or more\n",
        frame / kRate, firstSound < 0 ? 0.0 : firstSound / kRate,
        lastSound < 0 ? 0.0 : lastSound / kRate, longest / kRate * 1000.0, breaks, minMs);
    if (firstSound < 0) {
        std::printf("no sound at all\n");
        return 1;
    }
    return breaks > 0 ? 1 : 0;
}
