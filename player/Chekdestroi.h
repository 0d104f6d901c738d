#pragma once
// On coins: the pull of the coin magnet and the end markers of the flight trails.
//
// While the magnet is on, a coin at most 7 ahead of the runner and less than 9 away flies to
// it, twice as fast along the track as across; during a long flight the pull grows by 30 % a
// frame. A trail's end marker (named "coinend" for a jetpack trail, "coinendtem2" for a long
// one) that the runner has passed ends the flight and goes, so a runner that missed every
// coin of the trail still lands. The coin's disc "Coincon" spins once a random moment in the
// first second has passed: its look turns as drawn (MeshRenderer::drawnTurn), so the coin's
// transform, collider and world poses are left alone. The visibility volume ahead of the runner switches the component
// on as the coin comes near.

#include "platform/object.h"
#include "platform/render.h"

namespace lr {

class Chekdestroi : public Component {
 public:
  float speed = 10.0f;          // of the magnet's pull, units a second across the track
  GameObject* coin = nullptr;   // the spinning disc, the child "Coincon"
  bool rotaychidcoi = false;    // the spin has started
  Ref<MeshRenderer> look;       // the disc's mesh, which the spin turns

  void OnCreate() override;
  void OnFrame() override;

 private:
  Sequence StartSpin();
  void Attract(Vec3 runner);

  static constexpr float kSpinDegreesPerSecond = 150.0f;
  SteadyTurn spin_{{0.0f, kSpinDegreesPerSecond, 0.0f}};  // the disc's turn about its height
};

}  // namespace lr
