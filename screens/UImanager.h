#pragma once
// The game-flow controller: the screens and the life of a run. For now it holds the
// run-wide values that the runner and the touch input share with the screens.

#include "platform/object.h"

namespace lr {

class UImanager : public Component {
 public:
  // ---- Run-wide values ----
  static Ref<UImanager> uimanager;  // the controller of the loaded game scene
  static int coinmuving;            // score of the current run
  static int coin;                  // coins picked up in the current run
  static int coinforuplv;           // next score at which the game speeds up
  static bool getvan;               // a board may be used by a double tap
};

}  // namespace lr
