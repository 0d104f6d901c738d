// The touching pairs' index by key.

#include <algorithm>
#include <bit>

#include "engine/physics/pair_index.h"

namespace lr {

std::uint32_t PairIndex::Find(std::uint64_t key) const {
  if (table_.empty()) return kNone;
  const std::size_t mask = table_.size() - 1;
  for (std::size_t i = Home(key);; i = (i + 1) & mask) {
    if (table_[i].key == key) return table_[i].at;
    if (table_[i].key == 0) return kNone;
  }
}

// Linear probing without tombstones: the entries after the hole that could stand in it move up.
void PairIndex::Erase(std::uint64_t key) {
  if (table_.empty()) return;
  const std::size_t mask = table_.size() - 1;
  std::size_t hole = Home(key);
  for (; table_[hole].key != key; hole = (hole + 1) & mask)
    if (table_[hole].key == 0) return;
  for (std::size_t j = (hole + 1) & mask; table_[j].key != 0; j = (j + 1) & mask) {
    // An entry may fill the hole when its home is not in (hole, j], cyclically.
    const std::size_t home = Home(table_[j].key);
    const bool staysPut = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
    if (staysPut) continue;
    table_[hole] = table_[j];
    hole = j;
  }
  table_[hole] = Entry{};
  --count_;
}

void PairIndex::Clear() {
  std::fill(table_.begin(), table_.end(), Entry{});
  count_ = 0;
}

void PairIndex::Grow() {
  std::vector<Entry> old = std::move(table_);
  const std::size_t size = old.empty() ? 64 : 2 * old.size();
  table_.assign(size, Entry{});
  shift_ = 64 - std::countr_zero(size);
  count_ = 0;
  const std::size_t mask = size - 1;
  for (const Entry& e : old) {
    if (e.key == 0) continue;
    std::size_t i = Home(e.key);
    while (table_[i].key != 0) i = (i + 1) & mask;
    table_[i] = e;
    ++count_;
  }
}

}  // namespace lr
