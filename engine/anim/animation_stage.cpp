// The animation stage and its registry of enabled Animators.

#include "engine/anim/animation_stage.h"

#include <algorithm>

#include "engine/core/world_impl.h"

namespace lr {

// The first-frame scan and OnEnable can both offer the same Animator; a second entry would advance
// it twice a frame.
void AnimatorRegistry::Add(Animator* animator) {
  if (std::find(animators.begin(), animators.end(), animator) == animators.end()) animators.push_back(animator);
}

void AnimatorRegistry::Remove(Animator* animator) {
  std::replace(animators.begin(), animators.end(), animator, static_cast<Animator*>(nullptr));
}

void AnimatorRegistry::Compact() { std::erase(animators, nullptr); }

AnimationStage::AnimationStage(World& world) : world_(world) {}

// Picks up Animators enabled before this stage was in its slot, when OnEnable found no registry to
// join. Disabled ones are skipped, since they join when enabled.
void AnimationStage::JoinEarlierAnimators() {
  std::vector<Animator*> found;
  for (GameObject* root : world_.roots()) root->GetComponentsInChildren(found);
  for (Animator* animator : found)
    if (animator->enabled()) animator->JoinStage(registry_);
}

void AnimationStage::Animate(float scaled, float unscaled) {
  if (!scanned_) {
    scanned_ = true;
    JoinEarlierAnimators();
  }
  // Animators enabled by an event during this walk wait for the next frame.
  const std::size_t count = registry_->animators.size();
  // Walks by index because an event may add an Animator and reallocate the vector, which would
  // invalidate iterators.
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = registry_->animators[i];
    if (!animator || animator->destroyed()) continue;
    animator->Advance(animator->updateMode() == AnimatorUpdateMode::Unscaled ? unscaled : scaled);
  }
  // Holes are closed only after the walk; closing them earlier would shift entries under the index
  // and skip some.
  registry_->Compact();
}

std::size_t AnimationStage::animatorCount() const {
  return static_cast<std::size_t>(
      std::count_if(registry_->animators.begin(), registry_->animators.end(), [](Animator* a) { return a; }));
}

// The cast also gives null when the slot holds another kind of stage.
std::shared_ptr<AnimatorRegistry> FindAnimatorRegistry(World& world) {
  auto* animation = dynamic_cast<AnimationStage*>(world.stage(StageSlot::Animation));
  return animation ? animation->registry() : nullptr;
}

}  // namespace lr
