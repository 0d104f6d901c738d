// The memory of a world's objects and components: blocks of its pool for them, their lists
// and their lifetime records, so that what play makes and destroys (coins, items, effects)
// is made again without the heap.

#include <new>

#include "engine/core/world_impl.h"

namespace lr {

namespace {

// Before each object's or component's memory: the pool it came from (null: the heap).
struct alignas(16) BlockHeader {
  BlockPool* pool;
  std::size_t bytes;
};

void* TakeBlock(std::size_t bytes, BlockPool* pool) {
  const std::size_t total = sizeof(BlockHeader) + bytes;
  return new (TakeWorldMemory(pool, total)) BlockHeader{pool, total} + 1;
}

}  // namespace

void* WorldMemory::operator new(std::size_t bytes) { return TakeBlock(bytes, nullptr); }
void* WorldMemory::operator new(std::size_t bytes, BlockPool& pool) { return TakeBlock(bytes, &pool); }

void WorldMemory::operator delete(void* block) noexcept {
  if (!block) return;
  BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
  GiveWorldMemory(header->pool, header, header->bytes);
}

void WorldMemory::operator delete(void* block, BlockPool&) noexcept { operator delete(block); }

void* TakeWorldMemory(BlockPool* pool, std::size_t bytes) { return pool ? pool->Take(bytes) : ::operator new(bytes); }

void GiveWorldMemory(BlockPool* pool, void* block, std::size_t bytes) noexcept {
  if (pool)
    pool->Give(block, bytes);
  else
    ::operator delete(block);
}

BlockPool& GameObject::memory() const { return world_->impl().blocks; }

std::shared_ptr<Lifetime> World::Impl::NewLifetime() {
  return std::allocate_shared<Lifetime>(PoolAllocator<Lifetime>(lifetimes));
}

}  // namespace lr
