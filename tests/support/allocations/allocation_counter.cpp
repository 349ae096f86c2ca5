/*
 * Counts heap allocations in one process-wide atomic that AllocationCount reads. A build with the
 * address sanitizer counts from an allocation hook, while other builds replace the global operator
 * new and delete with malloc and free.
 */
#include "tests/support/allocations/allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so it is ready before static constructors that allocate.
std::atomic<int64_t> g_allocations{0};
}

int64_t test::AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer owns operator new (libraries bound to its version would free ours wrongly), so
// count through its allocation hook instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                          void (*free_hook)(const volatile void*));
namespace {
void CountAllocation(const volatile void*, size_t) { g_allocations.fetch_add(1, std::memory_order_relaxed); }
// The initialiser exists for its side effect: it installs the hook during static initialisation.
const int g_hooksInstalled = __sanitizer_install_malloc_and_free_hooks(CountAllocation, nullptr);
}  // namespace
#else
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure, so zero asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
