#pragma once
// Step 4 of the frame: advances every enabled Animator of the world, each on the time its
// update mode asks for, and so calls the clip events.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/animation.h"
#include "platform/world.h"

namespace lr {

// The enabled Animators of one world. Animators join when enabled and leave when disabled;
// a leaving one leaves a hole, so the stage may be walking the list while events run.
struct AnimatorRegistry {
  std::vector<Animator*> animators;
  void Add(Animator* animator);     // once
  void Remove(Animator* animator);  // leaves a hole
  void Compact();                   // closes the holes
};

class AnimationStage final : public FrameStage {
 public:
  explicit AnimationStage(World& world);  // set it in the world's Animation slot (World::SetStage)
  void Animate(float scaled, float unscaled) override;
  std::size_t animatorCount() const;      // enabled Animators it advances
  const std::shared_ptr<AnimatorRegistry>& registry() const { return registry_; }

 private:
  void JoinEarlierAnimators();

  World& world_;
  std::shared_ptr<AnimatorRegistry> registry_ = std::make_shared<AnimatorRegistry>();
  bool scanned_ = false;
};

// The registry of the world's animation stage; null when the world has none.
std::shared_ptr<AnimatorRegistry> FindAnimatorRegistry(World& world);

}  // namespace lr
