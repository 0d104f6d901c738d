#pragma once
// On every item: its part "conitem" turns about its own z axis, and the item goes once no run
// is in progress. The visibility volume ahead of the runner switches it on as the item comes
// near, so items far off cost nothing each frame.

#include "platform/object.h"

namespace lr {

class Intheitem : public Component {
 public:
  GameObject* conitem = nullptr;  // the part that turns (the child "conitem", taken at creation)

  void OnCreate() override;
  void OnFrame() override;

 private:
  static constexpr float kTurnDegreesPerSecond = 50.0f;
  SteadyTurn turn_{{0.0f, 0.0f, kTurnDegreesPerSecond}};  // the part's turn about its own z
};

}  // namespace lr
