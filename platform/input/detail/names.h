#pragma once
// Private to the input module: looking up the names of keys and pad parts.

#include <cctype>
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform::detail {

[[nodiscard]] inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The entry of `names` (from index `first` on) that `name` spells, ignoring case.
template <class Enum, class Names>
[[nodiscard]] std::optional<Enum> fromName(const Names& names, std::string_view name,
                                           std::size_t first = 0) {
    for (std::size_t i = first; i < names.size(); ++i)
        if (equalIgnoringCase(names[i], name)) return static_cast<Enum>(i);
    return std::nullopt;
}

}  // namespace platform::detail
