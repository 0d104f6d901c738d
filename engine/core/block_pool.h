#pragma once
// Memory a world keeps for what it makes and destroys in play (objects, components, their
// lifetime records): blocks by size class, taken and given back as things come and go, so
// that making an object costs no heap allocation once as many were made before. The blocks
// come in slabs of many at a time and stay until the pool goes. One thread's, like its world.

#include <cstddef>
#include <memory>
#include <vector>

namespace lr {

class BlockPool {
 public:
  BlockPool() = default;
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  void* Take(std::size_t bytes);                       // a block of at least `bytes`, 16-byte aligned
  void Give(void* block, std::size_t bytes) noexcept;  // a block Take gave for `bytes`
  static constexpr std::size_t kGrain = 16;
  static constexpr std::size_t kLargest = 4096;        // larger blocks come from the heap each time

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct alignas(kGrain) Grain {
    std::byte bytes[kGrain];
  };
  void Refill(std::size_t sizeClass);
  FreeBlock* free_[kLargest / kGrain] = {};  // by size class: (bytes - 1) / kGrain
  unsigned char refills_[kLargest / kGrain] = {};
  struct Slab {
    std::unique_ptr<Grain[]> grains;
    std::size_t bytes;
  };
  std::vector<Slab> slabs_;
};

// For std::allocate_shared: the pool is shared by everything made from it, so a record that
// outlives its world (a weak reference in a run-wide static) still has its memory.
template <class T>
struct PoolAllocator {
  using value_type = T;
  explicit PoolAllocator(std::shared_ptr<BlockPool> from) : pool(std::move(from)) {}
  template <class U>
  PoolAllocator(const PoolAllocator<U>& other) : pool(other.pool) {}  // NOLINT: rebinding
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= BlockPool::kGrain);
    return static_cast<T*>(pool->Take(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { pool->Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>& other) const {
    return pool == other.pool;
  }
  std::shared_ptr<BlockPool> pool;
};

}  // namespace lr
