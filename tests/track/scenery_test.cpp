// The convoys of `Makeship` and the small scenery components: the pole lamp's blink, the cars
// brought out and put back, the walker's turns, the springboard, the intro set's trains, the
// parking place, the paint spray, the shadow and the burst.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "audio_settings/GameManager.h"
#include "platform/physics.h"
#include "scenes/track/intro.h"
#include "scenes/track/obstacles.h"
#include "tests/track/track_world.h"
#include "track/BollEffcts.h"
#include "track/Cars.h"
#include "track/Cotdien.h"
#include "track/Create.h"
#include "track/Disappera.h"
#include "track/Makeship.h"
#include "track/Onhaveitemgiay.h"
#include "track/ShipMuvinginItro.h"
#include "track/Walker.h"
#include "track/mapitro.h"
#include "track/paintcans.h"
#include "track/shader.h"

namespace lr::test {
namespace {

class Scenery : public TrackWorld {
 protected:
  void SetUp() override { LoadCourse({0.0f, 0.8f, 0.0f}); }

  GameObject& Trigger(const char* name, Vec3 at, Vec3 size) {
    GameObject& o = world->CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>(Vec3(0.0f), size).SetTrigger(true);
    return o;
  }
  // Something that moves into triggers: a kinematic body with a small box.
  GameObject& Mover(const char* name, Vec3 at) {
    GameObject& o = world->CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<Rigidbody>().SetKinematic(true);
    o.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(0.4f));
    return o;
  }
};

TEST_F(Scenery, ThePoleLampBlinksEveryHalfSecond) {
  GameObject* pole = Instantiate(scenes::track::kPowerPoleTemplate, {-1.25f, 2.0f, 30.0f});
  ASSERT_TRUE(pole);
  const Cotdien* blink = pole->GetComponent<Cotdien>();
  ASSERT_TRUE(blink);
  ASSERT_EQ(blink->cd, pole->FindChild("cd"));
  std::vector<bool> shown;
  Seconds(0.25f);  // read between the flips
  for (int i = 0; i < 4; ++i) {
    Seconds(0.5f);
    shown.push_back(blink->cd->activeSelf());
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
}

// A second after creation: seven convoys of 1, 3 or 5 cars, each in one lane, starting at
// z = 0, 40, 80, 120, 160, 200 and 232, the cars 8 apart.
TEST_F(Scenery, ConvoysAreLaidOnceAlongTheRoad) {
  GameObject& holder = world->CreateObject("Makeship");
  Makeship& convoys = holder.AddComponent<Makeship>();
  convoys.ship = world->FindTemplate(scenes::track::kCarLook2);
  EXPECT_EQ(convoys.locationship.z, 40.0f);
  const std::size_t before = world->FindAllWithTag("die").size();
  Seconds(0.9f);
  EXPECT_EQ(world->FindAllWithTag("die").size(), before);
  Seconds(1.0f);
  std::vector<Vec3> cars;  // in the order laid
  for (GameObject* root : world->roots())
    if (root->name() == scenes::track::kCarLook2) cars.push_back(root->transform().position());
  std::size_t next = 0;
  for (const float start : {0.0f, 40.0f, 80.0f, 120.0f, 160.0f, 200.0f, 232.0f}) {
    SCOPED_TRACE(start);
    ASSERT_LT(next, cars.size());
    const float x = cars[next].x;
    EXPECT_TRUE(x == 0.0f || x == -2.5f || x == 2.5f);
    std::size_t length = 0;
    while (next < cars.size() && cars[next] == Vec3(x, 1.6f, start + 8.0f * static_cast<float>(length))) {
      ++next;
      ++length;
    }
    EXPECT_TRUE(length == 1 || length == 3 || length == 5) << length;
  }
  EXPECT_EQ(next, cars.size());
}

TEST_F(Scenery, CarsBroughtOutAtOneTriggerArePutBackAtTheNext) {
  Create& create = Trigger("create", {0.0f, 1.0f, 20.0f}, {8.0f, 4.0f, 1.0f}).AddComponent<Create>();
  Disappera& gone = Trigger("disappera", {0.0f, 1.0f, 40.0f}, {8.0f, 4.0f, 1.0f}).AddComponent<Disappera>();
  gone.Objects = &create;
  std::vector<GameObject*> cars;
  for (int i = 0; i < 7; ++i) {
    GameObject& car = world->CreateObject("car");
    car.transform().SetPosition({6.0f, 0.0f, 25.0f + 2.0f * static_cast<float>(i)});
    car.SetActive(false);
    cars.push_back(&car);
  }
  create.Car1 = cars[0];
  create.Car2 = cars[1];
  create.Car3 = cars[2];
  create.Car4 = cars[3];
  create.Car5 = cars[4];
  create.Car6 = cars[5];
  create.Car7 = cars[6];
  Mover("notarunner", {0.0f, 1.0f, 20.0f});  // only the runner brings them
  Frames(2);
  for (GameObject* car : cars) EXPECT_FALSE(car->activeSelf());

  PlaceRunner(20.0f);
  Frames(2);
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(cars[static_cast<std::size_t>(i)]->activeSelf());
    EXPECT_EQ(*create.slot(i).position, cars[static_cast<std::size_t>(i)]->transform().position());
  }
  cars[3]->transform().SetPosition({6.0f, 0.0f, 90.0f});  // a car that drove off
  PlaceRunner(40.0f);
  Frames(2);
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(cars[static_cast<std::size_t>(i)]->activeSelf());
    EXPECT_EQ(cars[static_cast<std::size_t>(i)]->transform().position(), Vec3(6.0f, 0.0f, 25.0f + 2.0f * static_cast<float>(i)));
  }
}

TEST_F(Scenery, AWalkerTurnsAboutAtItsMarkers) {
  GameObject& walker = Mover("walker", {8.0f, 0.5f, 10.0f});
  walker.AddComponent<Walker>();
  Trigger("point1", {8.0f, 0.5f, 14.0f}, {2.0f, 2.0f, 0.5f}).SetTag("point1");
  Trigger("point2", {8.0f, 0.5f, 6.0f}, {2.0f, 2.0f, 0.5f}).SetTag("point2");
  Seconds(1.0f);
  EXPECT_NEAR(walker.transform().position().z, 12.0f, 0.05f);  // 2 a second
  Seconds(1.5f);
  EXPECT_LT(walker.transform().forward().z, -0.99f);  // turned about at point1
  EXPECT_LT(walker.transform().position().z, 13.6f);
  Seconds(3.5f);
  EXPECT_GT(walker.transform().forward().z, 0.99f);  // and back at point2
  EXPECT_GT(walker.transform().position().z, 6.0f);
  EXPECT_LT(walker.transform().position().z, 14.0f);
}

// Anything but a coin or its own kind, during a run: the runner up at 5, gravity -15.
TEST_F(Scenery, TheSpringboardThrowsTheRunnerUpDuringARun) {
  GameObject& board = Trigger("springboard", {4.0f, 1.0f, 30.0f}, {1.0f, 1.0f, 1.0f});
  board.SetTag("spring");
  board.AddComponent<Onhaveitemgiay>();
  struct Case {
    const char* tag;
    bool running;
    bool throws;
  };
  const Case cases[] = {{"coin", true, false}, {"spring", true, false}, {"Player", false, false}, {"Player", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    SCOPED_TRACE(c.running);
    physics->SetGravity({0.0f, -9.81f, 0.0f});
    Playermuving::isplay = c.running;
    GameObject& visitor = Mover("visitor", {4.0f, 1.0f, 20.0f});
    visitor.SetTag(c.tag);
    Frames(1);
    runner().rb->SetVelocity(Vec3(0.0f));
    visitor.transform().SetPosition({4.0f, 1.0f, 30.0f});
    world->RunFrame(0.02f);  // one step: the entry, before gravity changes the velocity again
    EXPECT_EQ(physics->gravity().y, c.throws ? -15.0f : -9.81f);
    EXPECT_EQ(runner().rb->velocity().y > 4.0f, c.throws);
    world->Destroy(&visitor);
    Frames(1);
  }
}

// The intro set: its trains drive by their names and come round past x = 10; the run's start
// sends the train off and takes the guard away, and later the whole set.
TEST_F(Scenery, TheIntroSetsTrainsComeRoundAndTheSetGoes) {
  GameObject& set = world->CreateObject("mapitroativer");
  GameObject& guard = world->CreateObject("CSSidie", &set);
  GameObject& right = world->CreateObject("Shipmuvingright", &set);
  GameObject& left = world->CreateObject("Shipmuvingleft", &set);
  right.transform().SetEulerAngles({0.0f, -90.0f, 0.0f});  // its z along -x
  left.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  left.transform().SetPosition({9.0f, 0.0f, 40.0f});
  ShipMuvinginItro& leaving = right.AddComponent<ShipMuvinginItro>();
  ShipMuvinginItro& coming = left.AddComponent<ShipMuvinginItro>();
  EXPECT_EQ(leaving.speed, -10.0f);
  EXPECT_EQ(coming.speed, 10.0f);
  leaving.SetEnabled(false);
  mapitro& intro = world->CreateObject("mapitro").AddComponent<mapitro>();
  EXPECT_EQ(mapitro::instance.get(), &intro);
  intro.CSSidie = &guard;
  intro.muvingship = &right;
  intro.mapitroativer = &set;

  Seconds(0.2f);  // +2 along x: past 10, so 100 back
  EXPECT_NEAR(left.transform().position().x, 11.0f - 100.0f, 1e-3f);
  EXPECT_EQ(right.transform().position().x, 0.0f);
  intro.Muvingship();
  EXPECT_FALSE(guard.activeSelf());
  EXPECT_TRUE(leaving.enabled());
  Seconds(1.1f);
  EXPECT_NEAR(right.transform().position().x, 11.0f - 100.0f, 0.2f);  // -10 along its z: +x
  intro.HidemapItro();
  EXPECT_FALSE(set.activeSelf());
}

// The scene's set: one train crossing from the start, the other from the run's start, and
// nothing solid in it.
TEST_F(Scenery, TheIntroSetOfTheSceneSetsOffAtTheRunsStart) {
  mapitro& intro = scenes::track::BuildIntroSet(*world);
  ASSERT_TRUE(intro.CSSidie && intro.muvingship && intro.mapitroativer);
  EXPECT_TRUE(intro.CSSidie->FindChild("police"));
  std::vector<Collider*> solid;
  intro.mapitroativer->GetComponentsInChildren(solid, true);
  EXPECT_TRUE(solid.empty());
  GameObject* crossing = intro.mapitroativer->FindChild("Shipmuvingleft");
  ASSERT_TRUE(crossing);
  const float from = crossing->transform().position().x;
  const float waits = intro.muvingship->transform().position().x;
  Seconds(1.0f);
  EXPECT_NEAR(crossing->transform().position().x, from + 10.0f, 1e-3f);
  EXPECT_EQ(intro.muvingship->transform().position().x, waits);
  intro.Muvingship();
  Seconds(1.0f);
  EXPECT_NEAR(intro.muvingship->transform().position().x, waits + 10.0f, 1e-3f);
  EXPECT_FALSE(intro.CSSidie->activeSelf());
  intro.HidemapItro();
  EXPECT_FALSE(intro.mapitroativer->activeSelf());
}

TEST_F(Scenery, AParkingPlaceShowsOneOfItsCarsEachTimeItIsSwitchedOn) {
  GameObject& place = world->CreateObject("parking");
  place.SetActive(false);
  Cars& cars = place.AddComponent<Cars>();
  for (int i = 0; i < 3; ++i) cars.Car.push_back(&world->CreateObject("look", &place));
  std::set<GameObject*> seen;
  for (int round = 0; round < 20; ++round) {
    place.SetActive(true);
    int shown = 0;
    for (GameObject* car : cars.Car)
      if (car->activeSelf()) {
        ++shown;
        seen.insert(car);
      }
    EXPECT_EQ(shown, 1);
    place.SetActive(false);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Scenery, TheSprayShowsWhileThePaintIsInside) {
  GameObject& spray = world->CreateObject("PHUN");
  spray.SetActive(false);
  paintcans& cans = Trigger("cans", {6.0f, 1.0f, 20.0f}, {1.0f, 1.0f, 1.0f}).AddComponent<paintcans>();
  cans.PHUN = &spray;
  GameObject& other = Mover("brush", {6.0f, 1.0f, 20.0f});
  Frames(2);
  EXPECT_FALSE(spray.activeSelf());
  GameObject& paint = Mover("pain", {6.0f, 1.0f, 30.0f});
  paint.transform().SetPosition({6.0f, 1.0f, 20.0f});
  Frames(2);
  EXPECT_TRUE(spray.activeSelf());
  paint.transform().SetPosition({6.0f, 1.0f, 30.0f});
  Frames(2);
  EXPECT_FALSE(spray.activeSelf());
  world->Destroy(&other);
}

// The shadow stays under the active model, on the ground or, with the runner up high, on the
// roofs' height.
TEST_F(Scenery, TheShadowFollowsTheActiveModel) {
  GameManager& manager = world->CreateObject("GameManager").AddComponent<GameManager>();
  GameObject& model = world->CreateObject("model");
  manager.Players = {&model};
  GameManager::instance = &manager;
  shader& shadow = world->CreateObject("shadow").AddComponent<shader>();
  EXPECT_EQ(shadow.model, &model);
  model.transform().SetPosition({-2.5f, 0.2f, 33.0f});
  Frames(1);
  EXPECT_EQ(shadow.transform().position(), Vec3(-2.5f, -0.15f, 33.0f));
  Playermuving::isplay = true;  // a standing runner is held below 4
  runner().transform().SetPosition({0.0f, 4.5f, 30.0f});
  Frames(1);
  EXPECT_EQ(shadow.transform().position().y, 3.0f);
}

TEST_F(Scenery, ABurstGrowsAndGoesAfterASecond) {
  GameObject& burst = world->CreateObject("burst");
  const Ref<GameObject> left = &burst;
  burst.AddComponent<BollEffcts>();
  Frames(30);
  EXPECT_NEAR(burst.transform().localScale().x, 1.0f + 5.0f * 30.0f / 60.0f, 0.1f);
  EXPECT_TRUE(left);
  Seconds(0.55f);
  EXPECT_FALSE(left);
}

}  // namespace
}  // namespace lr::test
