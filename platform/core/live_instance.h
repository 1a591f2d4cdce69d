#pragma once
// The live instance of a singleton component. A scene without one is broken
// game data: reaching for it raises the platform's missing-reference fault,
// naming the type, which the world reports in the log, as for any reference
// to nothing.

#include <string>
#include <string_view>

#include "platform/core/ref.h"

namespace platform {

// The name of T as the compiler spells it ("game::BricksManager").
template <class T>
[[nodiscard]] constexpr std::string_view typeName() {
    // GCC: "... typeName() [with T = game::BricksManager; ...]";
    // Clang: "... typeName() [T = game::BricksManager]".
    const std::string_view f = __PRETTY_FUNCTION__;
    const std::size_t start = f.find("T = ");
    if (start == std::string_view::npos) return f;
    const std::string_view rest = f.substr(start + 4);
    return rest.substr(0, rest.find_first_of(";]"));
}

template <class T>
[[nodiscard]] T& liveInstance() {
    T* instance = T::Instance();
    if (!instance) throw platform::MissingReference("no live " + std::string(typeName<T>()));
    return *instance;
}

}  // namespace platform
