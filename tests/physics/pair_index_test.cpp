// The touching pairs' index: what it finds after any mix of entries and removals, in a table
// crowded enough that probes run into each other and wrap around its end.

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/physics/pair_index.h"

namespace lr::test {
namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }

void ExpectSame(const PairIndex& index, const std::map<std::uint64_t, std::uint32_t>& truth,
                const std::vector<std::uint64_t>& keys) {
  ASSERT_EQ(index.size(), truth.size());
  for (const std::uint64_t key : keys) {
    const auto it = truth.find(key);
    ASSERT_EQ(index.Find(key), it == truth.end() ? PairIndex::kNone : it->second) << key;
  }
}

TEST(PairIndex, FindsWhatWentInAndNotWhatWentOut) {
  struct Case {
    const char* name;
    std::uint32_t keys;   // drawn from this many
    int operations;
  };
  for (const Case& c : {Case{"a few keys, the table never grows", 20, 2000}, Case{"hundreds, grown several times", 600, 20000}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint64_t> keys;
    for (std::uint32_t i = 1; i <= c.keys; ++i) keys.push_back(PairKey(i % 7 + 1, i));
    std::mt19937 random(7);
    PairIndex index;
    std::map<std::uint64_t, std::uint32_t> truth;
    for (int op = 0; op < c.operations; ++op) {
      const std::uint64_t key = keys[random() % keys.size()];
      const std::uint32_t at = static_cast<std::uint32_t>(op);
      if (random() % 3 == 0) {
        index.Erase(key);
        truth.erase(key);
      } else {
        bool added = false;
        std::uint32_t& place = index.Emplace(key, at, added);
        EXPECT_EQ(added, truth.count(key) == 0);
        if (!added) place = at;  // moved
        truth[key] = at;
      }
      if (op % 97 == 0) ExpectSame(index, truth, keys);
    }
    ExpectSame(index, truth, keys);
    index.Clear();
    truth.clear();
    ExpectSame(index, truth, keys);
  }
}

// A volume running along the road: new pairs at the front, old ones gone at the back, the
// count steady; every key is found while it is in and never after.
TEST(PairIndex, ASlidingWindowOfPairsStaysFound) {
  PairIndex index;
  constexpr std::uint32_t kWidth = 300;
  for (std::uint32_t serial = 1; serial < 20000; ++serial) {
    bool added = false;
    index.Emplace(PairKey(1, serial), serial, added);
    ASSERT_TRUE(added);
    if (serial > kWidth) index.Erase(PairKey(1, serial - kWidth));
    if (serial % 1000 == 0) {
      ASSERT_EQ(index.size(), kWidth);
      for (std::uint32_t s = serial - kWidth - 50; s <= serial; ++s)
        ASSERT_EQ(index.Find(PairKey(1, s)), s + kWidth > serial ? s : PairIndex::kNone) << s;
    }
  }
  index.Erase(PairKey(9, 9));  // not there: nothing changes
  EXPECT_EQ(index.size(), kWidth);
}

}  // namespace
}  // namespace lr::test
