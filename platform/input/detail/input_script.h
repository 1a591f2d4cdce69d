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

struct ScriptParse {
    std::vector<ScriptEntry> entries;
    std::string error;  // empty when the whole text was read
};

[[nodiscard]] ScriptParse parseScript(std::string_view text, std::string_view sourceName);

}  // namespace platform::detail
