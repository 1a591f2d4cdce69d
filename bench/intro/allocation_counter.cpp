#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

std::size_t count = 0;

}  // namespace

namespace bench_intro {

std::size_t allocationCount() {
    return count;
}

}  // namespace bench_intro

// Kept in a file of their own: seen inlined next to the benchmarks, the
// compiler takes the malloc/free pair for a mismatch.
void* operator new(std::size_t size) {
    ++count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
