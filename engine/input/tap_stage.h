#pragma once
// The tap on a 3D object: a press that no widget took is cast as a ray from the pointer
// through the main camera, and every component on the nearest collider's object hears
// OnTapped. Its slot follows the interface's, so a press on a button never reaches the scene
// behind it.

#include <vector>

#include "platform/input.h"
#include "platform/ref.h"
#include "platform/world.h"

namespace lr {

class TapStage final : public FrameStage {
 public:
  TapStage(World& world, const Input& input) : world_(world), input_(input) {}
  void BeginFrame() override;

 private:
  World& world_;
  const Input& input_;
  std::vector<Ref<Component>> heard_;  // the tapped object's components, while they hear it
};

}  // namespace lr
