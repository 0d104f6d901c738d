#include "engine/core/block_pool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// The sanitizers' build marks a free block unreadable, as the heap's own free would: a read
// of a destroyed object or component still fails there.
#define LR_POOL_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define LR_POOL_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define LR_POOL_POISON(block, bytes) ((void)(block), (void)(bytes))
#define LR_POOL_UNPOISON(block, bytes) ((void)(block), (void)(bytes))
#endif

namespace lr {

BlockPool::~BlockPool() {
  for (const Slab& slab : slabs_) LR_POOL_UNPOISON(slab.grains.get(), slab.bytes);
}

void* BlockPool::Take(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) return ::operator new(bytes);
  const std::size_t sizeClass = (bytes - 1) / kGrain;
  if (!free_[sizeClass]) Refill(sizeClass);
  FreeBlock* block = free_[sizeClass];
  LR_POOL_UNPOISON(block, (sizeClass + 1) * kGrain);
  free_[sizeClass] = block->next;
  return block;
}

void BlockPool::Give(void* block, std::size_t bytes) noexcept {
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::size_t sizeClass = (bytes - 1) / kGrain;
  free_[sizeClass] = new (block) FreeBlock{free_[sizeClass]};
  LR_POOL_POISON(block, (sizeClass + 1) * kGrain);
}

// A slab of several blocks at once: the first about 16 KB, each next one of the class twice
// the last, up to 256 KB. A world that grows (a scene's library built, the most coins in
// view so far) then allocates a few times for thousands of blocks.
void BlockPool::Refill(std::size_t sizeClass) {
  const std::size_t grains = sizeClass + 1;
  const std::size_t slabBytes = std::size_t{16384} << std::min<unsigned>(refills_[sizeClass], 4);
  ++refills_[sizeClass];
  const std::size_t count = std::max<std::size_t>(slabBytes / (grains * kGrain), 4);
  // Left unset, as make_unique_for_overwrite would (which the web's library lacks).
  slabs_.push_back({std::unique_ptr<Grain[]>(new Grain[grains * count]), grains * count * kGrain});
  Grain* slab = slabs_.back().grains.get();
  for (std::size_t i = count; i-- > 0;) free_[sizeClass] = new (slab + i * grains) FreeBlock{free_[sizeClass]};
  LR_POOL_POISON(slab, grains * count * kGrain);
}

}  // namespace lr
