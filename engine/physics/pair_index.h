#pragma once
// The physics' index of touching pairs by key, kept apart from Bullet.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lr {

// Where each touching pair stands in a list, by the pair's key: a flat table (open addressing,
// linear probing) that keeps its room, so a steady step allocates nothing. Key 0 marks an
// empty place (serials start at 1).
class PairIndex {
 public:
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};

  std::uint32_t Find(std::uint64_t key) const;
  // The place of `key`; when it is not there it goes in at `at`, and `added` says so.
  std::uint32_t& Emplace(std::uint64_t key, std::uint32_t at, bool& added);
  void Erase(std::uint64_t key);
  void Clear();
  std::size_t size() const { return count_; }

 private:
  struct Entry {
    std::uint64_t key = 0;
    std::uint32_t at = 0;
  };
  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);  // Fibonacci hashing
  }
  void Grow();

  std::vector<Entry> table_;
  std::size_t count_ = 0;
  int shift_ = 64;
};

// Every touching pair found in a step comes through here: kept inline.
inline std::uint32_t& PairIndex::Emplace(std::uint64_t key, std::uint32_t at, bool& added) {
  if (2 * (count_ + 1) > table_.size()) Grow();  // at most half full: probes stay short
  const std::size_t mask = table_.size() - 1;
  std::size_t i = Home(key);
  for (; table_[i].key != 0; i = (i + 1) & mask)
    if (table_[i].key == key) {
      added = false;
      return table_[i].at;
    }
  table_[i] = Entry{key, at};
  ++count_;
  added = true;
  return table_[i].at;
}

}  // namespace lr
