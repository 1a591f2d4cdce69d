#pragma once
// Input scripts for the replay benchmarks.

#include <string>

namespace bench_input {

// `entries` entries spread evenly over `frames` frames of 1/60 s, pressing
// and releasing `key` by turns; every other pair is timed in seconds, and
// the lines are written out of time order in blocks (as scripts put together
// by hand or by a tool are), so that nothing can rely on file order.
inline std::string spreadScript(int entries, long frames, const std::string& key) {
    std::string script;
    constexpr int kBlock = 600;
    for (int block = 0; block < entries; block += kBlock) {
        for (int i = block + kBlock - 1; i >= block; --i) {
            if (i >= entries) continue;
            const long frame = 1 + static_cast<long>(i) * frames / entries;
            const std::string what = (i % 2 ? " key up " : " key down ") + key + "\n";
            if (i % 4 < 2) {
                script += std::to_string(frame) + what;
            } else {
                script += std::to_string(static_cast<double>(frame - 1) / 60.0) + "s" + what;
            }
        }
    }
    return script;
}

}  // namespace bench_input
