#pragma once
// Small UTF-8 helpers for text drawing and editing.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::detail {

// Decodes the code point at `i` and moves `i` past it; malformed bytes give U+FFFD.
char32_t nextCodePoint(std::string_view s, std::size_t& i);
// Number of code points.
[[nodiscard]] std::size_t codePointCount(std::string_view s);
// Removes the last code point (no-op on an empty string).
void popCodePoint(std::string& s);
// The first `n` code points.
[[nodiscard]] std::string firstCodePoints(std::string_view s, std::size_t n);

}  // namespace platform::detail
