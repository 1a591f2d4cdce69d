#pragma once
// Counts heap allocations made through operator new in this program, so a
// benchmark can show that a frame allocates nothing.

#include <cstddef>

namespace bench_intro {

std::size_t allocationCount();

}  // namespace bench_intro
