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
  bool operator==(const ElapsedCounter&) const = default;
};

// A counter's text for a readout written each frame: made again only when the count moved on.
class ElapsedText {
 public:
  const std::string& Of(const ElapsedCounter& counter) {
    if (!made_ || counter != shown_) {
      shown_ = counter;
      text_ = counter.Text();
      made_ = true;
    }
    return text_;
  }

 private:
  ElapsedCounter shown_;
  std::string text_;
  bool made_ = false;
};

}  // namespace lr
