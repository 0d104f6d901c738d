#pragma once
// Turns its object about its own vertical axis, 50 degrees a second.

#include "platform/object.h"

namespace lr {

class quaydoituong : public Component {
 public:
  void OnFrame() override;
};

}  // namespace lr
