#pragma once
// On every coin: an idle spin that starts after a random moment, so that the coins of a row
// do not turn in step (the disc's look turns as drawn: MeshRenderer::drawnTurn), and clean-up of the coins left on the track once a run is over.

#include "platform/object.h"
#include "platform/render.h"

namespace lr {

class coin : public Component {
 public:
  bool rotaychidcoi = false;                // the spin has started
  GameObject* rotaychidcoimian = nullptr;   // the part that spins (the child "Coincon")

  void OnCreate() override;
  void OnFrame() override;

 private:
  Sequence StartSpin();
  const GameObject* lookOf_ = nullptr;  // the part `look_` was found on
  Ref<MeshRenderer> look_;
};

}  // namespace lr
