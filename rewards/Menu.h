#pragma once
// The rewards menu: opens the streak, play-time and timed reward scenes by build position,
// and shows a small badge on the button that opens it while a reward is due.

#include "platform/object.h"

namespace lr {

struct Services;

class Menu : public Component {
 public:
  static constexpr int kDailyScene = 1;
  static constexpr int kActiveScene = 2;
  static constexpr int kTimeScene = 3;

  void LoadDaily();   // the streak reward scene
  void LoadActive();  // the play-time reward scene
  void LoadTime();    // the timed reward scene
};

// A reward can be claimed now: a streak day, the timed reward, the play-time reward or the
// calendar day. Reads the timers' records as their panels would, pays nothing, and starts no
// timer that has not started yet.
bool RewardDue(const Services& services);

// On the button that opens the rewards menu: each time it is shown (the main menu opens),
// `badge` is shown while a reward is due.
class RewardBadge : public Component {
 public:
  GameObject* badge = nullptr;

  void OnEnable() override;
  void Refresh();
};

}  // namespace lr
