#pragma once
// The elapsed counter of the streak and play-time panels: seconds since the panel started,
// carried into minutes, hours and days, shown as days:hour:min:sec without leading zeros.

#include <string>

namespace lr {

struct ElapsedCounter {
  int sec = 0;
  int min = 0;
  int hour = 0;
  int days = 0;

  void Tick() {
    if (++sec < 60) return;
    sec = 0;
    if (++min < 60) return;
    min = 0;
    if (++hour < 24) return;
    hour = 0;
    ++days;
  }
  std::string Text() const {
    return std::to_string(days) + ":" + std::to_string(hour) + ":" + std::to_string(min) + ":" + std::to_string(sec);
  }
};

}  // namespace lr
