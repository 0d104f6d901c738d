#pragma once
// On every item: its part "conitem" turns about its own z axis, and the item goes once no run
// is in progress. The visibility volume ahead of the runner switches it on as the item comes
// near, so items far off cost nothing each frame.

#include <cstdint>

#include "platform/object.h"

namespace lr {

class Intheitem : public Component {
 public:
  GameObject* conitem = nullptr;  // the part that turns (the child "conitem", taken at creation)

  void OnCreate() override;
  void OnFrame() override;

 private:
  // The part's turn over the last frame time seen, made anew only when that time changes.
  std::uint32_t turnFor_ = 0;  // the bits of that frame time
  bool turnMade_ = false;
  Quat turn_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace lr
