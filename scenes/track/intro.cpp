#include "scenes/track/intro.h"

#include "platform/world.h"
#include "scenes/chaser_camera/police.h"
#include "scenes/track/track_kit.h"
#include "track/ShipMuvinginItro.h"
#include "track/mapitro.h"

namespace scenes::track {

using namespace lr;

namespace {

MeshHandle CrossingTrainLook() {
  Shape s;
  const Vec4 body{0.35f, 0.55f, 0.8f, 1.0f};
  for (int car = 0; car < 3; ++car) {
    const float z = -9.0f * static_cast<float>(car);
    s.Box({0.0f, 1.5f, z}, {2.2f, 2.6f, 8.6f}, body);
    s.Box({0.0f, 2.85f, z}, {2.25f, 0.1f, 8.8f}, {0.55f, 0.55f, 0.58f, 1.0f});
    for (const float side : {-1.0f, 1.0f}) s.Box({side * 1.105f, 2.0f, z}, {0.02f, 0.7f, 7.2f}, paint::kWindow);
  }
  s.Box({0.0f, 2.0f, 4.31f}, {1.6f, 0.8f, 0.02f}, paint::kWindow);
  for (const float x : {-0.7f, 0.7f}) s.Ball({x, 0.9f, 4.3f}, 0.16f, paint::kLamp);
  return s.Build();
}

// A train driving along +x: its own z turned to +x, or to -x for the one named to go the
// other way along its z.
GameObject& CrossingTrain(World& world, GameObject& set, const char* name, float x, float yaw) {
  static const MeshHandle look = CrossingTrainLook();
  GameObject& train = world.CreateObject(name, &set);
  train.transform().SetPosition({x, kGroundTop, kIntroCrossingZ});
  train.transform().SetEulerAngles({0.0f, yaw, 0.0f});
  Dress(train, look);
  train.AddComponent<ShipMuvinginItro>();
  return train;
}

}  // namespace

mapitro& BuildIntroSet(World& world) {
  GameObject& set = world.CreateObject("mapitroativer");
  GameObject& guard = world.CreateObject("CSSidie", &set);
  guard.transform().SetPosition({-4.0f, kGroundTop, 6.0f});
  guard.transform().SetEulerAngles({0.0f, 200.0f, 0.0f});  // facing the runner on the menu
  chaser_camera::BuildPolice(world, guard);

  CrossingTrain(world, set, "Shipmuvingleft", -40.0f, 90.0f);
  GameObject& waiting = CrossingTrain(world, set, "Shipmuvingright", -14.0f, -90.0f);
  waiting.GetComponent<ShipMuvinginItro>()->SetEnabled(false);  // it sets off at the run's start

  mapitro& intro = world.CreateObject("mapitro").AddComponent<mapitro>();
  intro.CSSidie = &guard;
  intro.muvingship = &waiting;
  intro.mapitroativer = &set;
  return intro;
}

}  // namespace scenes::track
