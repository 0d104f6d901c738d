#pragma once
// The mystery box's sparkle. The emitter (an object named "imgshow") puts a copy of its
// spark template under itself every `delay` seconds; each spark (tag "bum") drifts by a
// random whole step in x and y every frame, never less than 2 units either way, and is gone
// after 1.5 s.
//
// Scene data: `intance`, the spark template, on the emitter; sparks carry this component too.

#include "platform/object.h"

namespace lr {

struct ObjectTemplate;

class UiBoxEffct : public Component {
 public:
  const ObjectTemplate* intance = nullptr;  // a spark
  float delay = 0.1f;                       // seconds between sparks
  float timer = 0.0f;
  float speedx = 0.0f;                      // units a frame
  float speedy = 0.0f;

  void OnStart() override;  // a spark picks its drift and its end
  void OnFrame() override;  // the emitter emits; a spark drifts
};

// A spark's drift on one axis from a draw in [-15, 15): the draws -1, 0 and 1 become 10.
int SparkSpeed(int draw);

}  // namespace lr
