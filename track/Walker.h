#pragma once
// A figure walking to and fro beside the track: forward along its own axis at `speed`, turning
// about at the markers tagged "point1" and "point2". `waypoint` marks those places.

#include "platform/object.h"

namespace lr {

class Collider;

class Walker : public Component {
 public:
  float speed = 2.0f;  // units a second

  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
};

class waypoint : public Component {};

}  // namespace lr
