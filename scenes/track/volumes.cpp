/*
 * Gives the runner three trigger boxes, each on its own child with the component that answers its
 * overlaps, and creates the hidden glints the first of them uses. The boxes move with the runner
 * because they are its children, while the glints are separate objects in the scene.
 */
#include "scenes/track/volumes.h"

#include "platform/physics.h"
#include "platform/world.h"
#include "scenes/track/track_kit.h"
#include "track/GoddCPUshow.h"
#include "track/HidecoinEffct.h"
#include "track/goodCPU.h"

namespace scenes::track {

using namespace lr;

namespace {

// The centre offsets the collider, not the object, so the child itself is given no position of its
// own.
GameObject& Volume(World& world, GameObject& runner, const char* name, Vec3 centre, Vec3 size) {
  GameObject& volume = world.CreateObject(name, &runner);
  volume.AddComponent<Rigidbody>().SetKinematic(true);
  volume.AddComponent<BoxCollider>(centre, size).SetTrigger(true);
  return volume;
}

MeshHandle GlintLook() {
  Shape s;
  // Four bars through one centre, turned by 0, 45, 90 and 135 degrees about z, make a star with
  // eight points. A turn of 180 would repeat the first.
  for (int i = 0; i < 4; ++i)
    s.Box(Vec3(0.0f), {0.05f, 0.9f, 0.05f}, {1.0f, 0.95f, 0.7f, 1.0f}, {0.0f, 0.0f, 45.0f * static_cast<float>(i)});
  s.Ball(Vec3(0.0f), 0.12f, paint::kLamp);
  return s.Build();
}

GameObject& Glint(World& world, const char* name) {
  static const MeshHandle look = GlintLook();
  GameObject& glint = world.CreateObject(name);
  Dress(glint, look, Glowing());
  glint.SetActive(false);
  return glint;
}

}  // namespace

void BuildRunnerVolumes(World& world, GameObject& runner) {
  goodCPU& near = Volume(world, runner, "goodCPU", kVolumeCentre, kVolumeSize).AddComponent<goodCPU>();
  near.bum = &Glint(world, "bum");
  near.bumleft = &Glint(world, "bumleft");
  near.bumright = &Glint(world, "bumright");
  Volume(world, runner, "GoddCPUshow", kItemVolumeCentre, kItemVolumeSize).AddComponent<GoddCPUshow>();
  Volume(world, runner, "HidecoinEffct", kHideVolumeCentre, kHideVolumeSize).AddComponent<HidecoinEffct>();
}

}  // namespace scenes::track
