#pragma once
// The pickup effect the runner leaves where it took a coin: it lives 0.3 s and plays the coin
// sound at the sound manager's current pitch, so a quick string of coins rises in pitch.
// The variant named "bum2" stays silent. Scene data: an AudioSource on the same object.

#include "platform/object.h"

namespace lr {

class effectcoin : public Component {
 public:
  void OnCreate() override;
};

}  // namespace lr
