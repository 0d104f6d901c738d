#pragma once
// The power-up flags of a run, shared by the runner, the track, the camera and the screens.
// One holder lives in the game scene; it clears the flags when it is created and when a
// death opens the revive offer.

#include "platform/object.h"

namespace lr {

class Manageritem : public Component {
 public:
  // ---- Power-ups in force ----
  inline static bool giay = false;         // super sneakers
  inline static bool x2coin = false;       // double coins
  inline static bool hutcoin = false;      // coin magnet
  inline static bool baycoin = false;      // jetpack flight
  inline static bool van = false;          // board in use
  inline static bool baylongcoin = false;  // long flight
  // ---- Run records ----
  inline static bool box = false;              // a mystery box was picked up in this run
  inline static bool usingbayitembuy = false;  // the long flight was bought as a headstart
  inline static Ref<Manageritem> mngitem;      // the holder of the loaded game scene

  void OnCreate() override;     // clears the flags (not `box`) and publishes itself
  void DeleteAllItemWendie();   // clears the flags (not `box`): every power-up ends
};

}  // namespace lr
