#pragma once
// Game time, read and set by components. The scene host advances it each frame.

#include <cstdint>

namespace lr {

struct Time {
  float deltaTime = 0.0f;          // scaled frame time; the fixed step inside physics-step hooks
  float unscaledDeltaTime = 0.0f;  // real frame time
  float fixedDeltaTime = 0.02f;    // the physics step
  float timeScale = 1.0f;          // the game's speed control; 0 stops physics and scaled waits
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;       // real seconds since start
  std::int64_t frameCount = 0;     // frames run
  std::int64_t physicsStepCount = 0;
  int targetFrameRate = -1;        // frames per second the game asks for; -1 = the platform's default
  bool inPhysicsStep = false;
};

}  // namespace lr
