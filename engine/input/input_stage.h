#pragma once
// Makes each frame's pointer state at the start of the frame.

#include "platform/input.h"
#include "platform/world.h"

namespace lr {

class InputStage final : public FrameStage {
 public:
  explicit InputStage(Input& input) : input_(input) {}
  void BeginFrame() override { input_.BeginFrame(); }

 private:
  Input& input_;
};

}  // namespace lr
