#include "engine/input/tap_stage.h"

#include <vector>

#include "platform/camera.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/services.h"

namespace lr {

void TapStage::BeginFrame() {
  const PointerState& pointer = input_.pointer();
  if (!pointer.pressed || input_.pointerTakenByUi()) return;
  Physics* physics = world_.services().physics;
  const Camera* camera = FindMainCamera(world_);
  if (!physics || !camera) return;
  const Ray ray = camera->ScreenPointToRay(pointer.position);
  const Collider* collider = physics->Raycast(ray.origin, ray.direction, camera->farClipPlane);
  if (!collider) return;
  // The hook may add or remove components: call the ones there now, while they last.
  std::vector<Ref<Component>>& heard = heard_;  // keeps its room from tap to tap
  heard.clear();
  for (const auto& component : collider->gameObject().components()) heard.emplace_back(component.get());
  for (Ref<Component>& component : heard)
    if (Component* c = component.get(); c && c->isActiveAndEnabled()) c->OnTapped();
  heard.clear();
}

}  // namespace lr
