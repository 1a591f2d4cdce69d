#pragma once
// Private to the input module: input scripts, parsed into timed events.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/detail/input_event.h"

namespace platform::detail {

struct ScriptEntry {
    bool bySeconds = false;
    std::int64_t frame = 0;
    double seconds = 0.0;
    std::vector<InputEvent> events;  // applied together, in order
};

// Reads a whole script into `entries`; on the first bad line returns false
// with `error` naming `sourceName` and the line, and leaves `entries` alone.
[[nodiscard]] bool parseScript(std::string_view text, std::string_view sourceName,
                               std::vector<ScriptEntry>& entries, std::string& error);

}  // namespace platform::detail
