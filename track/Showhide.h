#pragma once
// Switched on while its object is in view of the main camera and off while it is out of view.

#include "platform/object.h"

namespace lr {

class Showhide : public Component {
 public:
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

}  // namespace lr
