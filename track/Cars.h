#pragma once
// A parking place: each time it is switched on, one of its cars, drawn at random, stands there.

#include <vector>

#include "platform/object.h"

namespace lr {

class Cars : public Component {
 public:
  std::vector<GameObject*> Car;  // the looks (scene)

  void OnEnable() override;
};

}  // namespace lr
