/*
 * Replaces the global operator new and delete so that an allocation first bumps a process-wide
 * atomic count and a per-thread one, then goes to malloc. The array form forwards to the scalar
 * one, so an array counts once. Frees are not counted: both totals only grow, and a caller
 * compares two readings.
 */
#include "bench/support/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_allocations{0};
thread_local long long t_allocations = 0;

}  // namespace

long long lr::bench::HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }
long long lr::bench::HeapAllocationsOnThisThread() { return t_allocations; }

// These replace the global allocator, so free() matches malloc() here; gcc cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++t_allocations;
  // malloc(0) may return null, which would pass for exhausted memory, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
