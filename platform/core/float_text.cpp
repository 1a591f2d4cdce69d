#include "platform/core/float_text.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

std::string floatText(float value) {
    // Nine significant digits always read back exactly; fewer usually do.
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

}  // namespace platform
