#pragma once
// Passes over thousands of objects reached through pointers wait on each
// object's memory in turn. Asking for the memory of an object a few places
// ahead lets those waits overlap:
//
//   constexpr std::size_t ahead = platform::kPrefetchAhead;
//   for (std::size_t i = 0; i < n; ++i) {
//       if (i + ahead < n) platform::prefetch(items[i + ahead]);
//       visit(*items[i]);
//   }
//
// Only a hint: it changes no result, and costs nothing where the platform
// has no such instruction.

#include <cstddef>

namespace platform {

// How many objects ahead a pass asks for: enough to cover a wait on main
// memory, few enough that what it asked for is still there when it comes.
inline constexpr std::size_t kPrefetchAhead = 8;

inline void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address, 1);
#else
    (void)address;
#endif
}

}  // namespace platform
