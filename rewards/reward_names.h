#pragma once
// Default names of the reward timers.

#include <string>
#include <vector>

namespace lr {

// `name`, or "timereward" + `number` when it is empty.
inline std::string RewardTimerName(std::string name, int number) {
  return name.empty() ? "timereward" + std::to_string(number) : name;
}

// The sequence form's default: "timereward" + its intervals joined by "_" ("timereward10_20").
inline std::string RewardTimerName(std::string name, const std::vector<int>& sequence) {
  if (!name.empty()) return name;
  std::string joined = "timereward";
  for (std::size_t i = 0; i < sequence.size(); ++i) joined += (i ? "_" : "") + std::to_string(sequence[i]);
  return joined;
}

}  // namespace lr
