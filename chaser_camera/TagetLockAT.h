#pragma once
// Keeps an object with a followed one: sideways and in height with damping (the height held
// within [-1, 7]), forward exactly level with it.

#include "platform/object.h"

namespace lr {

class TagetLockAT : public Component {
 public:
  GameObject* TAGETPLAYER = nullptr;  // the followed object
  float height = 0.0f;                // vertical offset
  float height1 = 0.0f;               // sideways offset
  float heightDamping = 2.0f;
  float heightDamping1 = 2.0f;

  void OnFrame() override;
};

}  // namespace lr
