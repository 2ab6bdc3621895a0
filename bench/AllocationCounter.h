#pragma once
// Counts the program's heap allocations, for benchmarks that promise to make none: the
// benchmark executable's operator new is replaced to count (AllocationCounter.cpp).

#include <cstdint>

namespace Bench {

/// Allocations made through operator new since the program started (all threads).
uint64_t AllocationCount();

}  // namespace Bench
