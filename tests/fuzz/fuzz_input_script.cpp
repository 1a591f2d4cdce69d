// Fuzz target: the input-script reader, on any bytes. Besides not crashing,
// every entry it accepts comes due at some frame.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/detail/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<platform::detail::ScriptEntry> entries;
    std::string error;
    const bool read = platform::detail::parseScript(text, "fuzz", entries, error);
    if (read != error.empty() || (!read && !entries.empty())) std::abort();
    for (const auto& entry : entries) {
        if (entry.bySeconds ? !std::isfinite(entry.seconds) || entry.seconds < 0.0
                            : entry.frame < 1)
            std::abort();
        if (entry.events.empty()) std::abort();
    }
    return 0;
}
