#pragma once
// The game's one source of random draws, seeded once per run of the program (--seed).

#include <cstdint>
#include <random>

namespace lr {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1);

  void Seed(std::uint64_t seed);
  int Range(int minInclusive, int maxExclusive);        // min when the range is empty
  float Range(float minInclusive, float maxInclusive);
  float Value();                                        // in [0, 1]

 private:
  std::mt19937 engine_;
};

}  // namespace lr
