#pragma once
// The menu's intro set: the idle guard `CSSidie` and the train `muvingship` that sets off when
// a run starts, and the set `mapitroativer` taken away once the run is under way.

#include "platform/object.h"

namespace lr {

class mapitro : public Component {
 public:
  inline static Ref<mapitro> instance;  // the set of the loaded game scene

  GameObject* CSSidie = nullptr;        // the guard standing by on the menu (scene)
  GameObject* muvingship = nullptr;     // a train with a `ShipMuvinginItro`, still until a run (scene)
  GameObject* mapitroativer = nullptr;  // the whole set (scene)

  void OnCreate() override;
  void Muvingship();   // the guard goes, the train sets off
  void HidemapItro();  // the set goes
};

}  // namespace lr
