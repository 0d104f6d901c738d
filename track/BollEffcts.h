#pragma once
// A burst: grows by `speed` on each axis a second, tumbles 5 degrees about each axis a frame,
// and is gone after a second.

#include "platform/object.h"

namespace lr {

class BollEffcts : public Component {
 public:
  float speed = 5.0f;  // growth of the local scale, per second

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace lr
