#pragma once
// Heap allocations made by this process so far (global operator new), for tests and benchmarks
// that prove a path allocates nothing. Link `allocation_counter` to use it.
#include <cstdint>

namespace test {
int64_t AllocationCount();
}
