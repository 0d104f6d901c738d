#pragma once
// A train of the menu's intro set, driving along its own z: "Shipmuvingright" at -10,
// "Shipmuvingleft" at 10 units a second; past x = 10 it goes back 100 in x and comes round again.

#include "platform/object.h"

namespace lr {

class ShipMuvinginItro : public Component {
 public:
  float speed = 0.0f;  // set at creation from the object's name

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace lr
