#pragma once
// A headless world with the animation stage in its frame, and small clip builders.

#include <memory>

#include "engine/anim/animation_stage.h"
#include "platform/animation.h"
#include "tests/core/world_fixture.h"

namespace lr::test {

class AnimWorld : public WorldTest {
 public:
  AnimWorld() { world.SetStage(StageSlot::Animation, &stage); }
  ~AnimWorld() { world.SetStage(StageSlot::Animation, nullptr); }

  // An object carrying an Animator that plays `controller`.
  Animator& AnimatedObject(const std::string& name, std::shared_ptr<const AnimatorController> controller) {
    GameObject& o = world.CreateObject(name);
    return o.AddComponent<Animator>(std::move(controller));
  }
  // A controller with one state playing `clip`.
  static std::shared_ptr<AnimatorController> OneState(AnimationClip clip) {
    auto c = std::make_shared<AnimatorController>("test");
    c->AddState("only", std::move(clip));
    return c;
  }

  AnimationStage stage{world};
};

}  // namespace lr::test
