// The visibility volumes travelling with the runner: what they switch on as it comes near,
// what they remove or hide once it falls behind, the segments they never hide, the markers,
// the switch itself; the trail end markers that end a flight once passed; and a stretch of
// the whole track run through with them.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "chaser_camera/Camerafolow.h"
#include "platform/camera.h"
#include "player/Chekdestroi.h"
#include "scenes/track/coins.h"
#include "scenes/track/items.h"
#include "scenes/track/volumes.h"
#include "tests/track/track_world.h"
#include "track/Intheitem.h"
#include "track/goodCPU.h"

namespace lr::test {
namespace {

class Volumes : public TrackWorld {
 protected:
  void SetUp() override {
    LoadCourse({0.0f, 0.8f, 0.0f});
    scenes::track::BuildRunnerVolumes(*world, runner().gameObject());
    Frames(1);
  }
  void RunnerTo(float z) {
    PlaceRunner(z);
    Frames(2);
  }
  GameObject* Coin(Vec3 at, const char* name = nullptr) {
    GameObject* c = Instantiate(scenes::track::kCoinTemplate, at);
    if (name) c->SetName(name);
    return c;
  }
  // A pattern object: a root with one tagged part, as the obstacle templates are built.
  GameObject& Obstacle(const char* rootName, const char* tag, float z) {
    GameObject& root = world->CreateObject(rootName);
    root.transform().SetPosition({-2.5f, 1.6f, z});
    GameObject& part = world->CreateObject(tag, &root);
    part.SetTag(tag);
    part.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(1.0f));
    return root;
  }
  bool On(GameObject* coin) const { return coin->GetComponent<Chekdestroi>()->enabled(); }
};

// Only what lies ahead within reach is switched on, and the runner's own pickups never hear
// the volume's overlaps.
TEST_F(Volumes, CoinsComingNearAreSwitchedOnWithAGlintInTheirLane) {
  GameObject* left = Coin({-2.5f, 0.5f, 30.0f});
  GameObject* centre = Coin({0.0f, 0.5f, 40.0f});
  const Ref<GameObject> centreLeft = centre;
  GameObject* right = Coin({2.5f, 14.5f, 50.0f});  // a flight trail's height
  GameObject* far = Coin({0.0f, 0.5f, 120.0f});
  Frames(2);
  EXPECT_TRUE(On(left));
  EXPECT_TRUE(On(centre));
  EXPECT_TRUE(On(right));
  EXPECT_FALSE(On(far));
  const goodCPU& volume = *goodCPU::intance;
  const std::tuple<GameObject*, GameObject*> glints[] = {{volume.bumleft, left}, {volume.bum, centre}, {volume.bumright, right}};
  for (const auto& [glint, coin] : glints) {
    ASSERT_TRUE(glint);
    EXPECT_TRUE(glint->activeSelf());
    EXPECT_EQ(glint->transform().position(), coin->transform().position());
  }
  EXPECT_EQ(UImanager::coin, 0);
  EXPECT_TRUE(centreLeft);

  RunnerTo(30.0f);  // the far coin is in reach now
  EXPECT_TRUE(On(far));
}

TEST_F(Volumes, ItemsComingNearTurnAndShowTheirParts) {
  Playermuving::isplay = true;  // items go when no run is on
  for (const scenes::track::ItemKind& kind : scenes::track::kItemKinds) {
    SCOPED_TRACE(kind.tag);
    GameObject* item = Instantiate(kind.templateName, {2.5f, 14.0f, 60.0f});
    item->child(0)->SetActive(false);
    Intheitem* turn = item->GetComponent<Intheitem>();
    turn->SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(item->child(0)->activeSelf());
    // Double coins are not among the items the near volume switches on.
    EXPECT_EQ(turn->enabled(), std::string(kind.tag) != "x2coin");
  }
}

// Whatever falls out behind goes: coins and items whether taken or not (double coins excepted),
// and the whole object of an obstacle once the runner is 30 into the road.
TEST_F(Volumes, WhatFallsBehindIsRemovedOrHidden) {
  const Ref<GameObject> coin = Coin({0.0f, 0.5f, 8.0f});
  std::vector<Ref<GameObject>> items;
  std::vector<std::string> itemTags;
  for (const scenes::track::ItemKind& kind : scenes::track::kItemKinds) {
    items.push_back(Instantiate(kind.templateName, {2.5f, 14.0f, 8.0f}));
    itemTags.push_back(kind.tag);
  }
  Playermuving::isplay = true;  // items go when no run is on: only the volumes remove them here
  struct Case {
    const char* root;
    const char* tag;
    bool hidden;
  };
  const Case early[] = {{"early", "die", false}};
  const Case later[] = {
      {"car", "die", true},          {"side", "ship", true},       {"low", "shipnotdie", true},
      {"legs", "thanhchan", true},   {"pier", "cau", true},         {"back", "taucat", true},
      {"road", "wall", false},       {"map4", "die", false},        {"mainmap", "ship", false},
      {"maphd", "thanhchan", false},
  };
  GameObject& first = Obstacle(early[0].root, early[0].tag, 10.0f);
  std::vector<GameObject*> roots;
  for (const Case& c : later) roots.push_back(&Obstacle(c.root, c.tag, 40.0f));
  Frames(2);

  RunnerTo(28.0f);  // all of the first lot is out behind, before the runner reaches 30
  EXPECT_FALSE(coin);
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(!items[i], i != 1) << itemTags[i];
  EXPECT_TRUE(first.activeSelf());

  RunnerTo(60.0f);
  for (std::size_t i = 0; i < roots.size(); ++i) EXPECT_EQ(roots[i]->activeSelf(), !later[i].hidden) << later[i].root;
}

// The near volume shows a marker's first part; the slab behind the runner hides the marker.
TEST_F(Volumes, MarkersAreShownAheadAndHiddenBehind) {
  GameObject& marker = world->CreateObject("marker");
  marker.SetTag("hidecoin");
  marker.transform().SetPosition({0.0f, 0.5f, 50.0f});
  marker.AddComponent<SphereCollider>(Vec3(0.0f), 0.3f).SetTrigger(true);
  GameObject& shown = world->CreateObject("glow", &marker);
  shown.SetActive(false);
  Frames(2);
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_TRUE(marker.activeSelf());
  RunnerTo(53.0f);  // 3 behind: the slab begins 4 behind
  EXPECT_TRUE(marker.activeSelf());
  RunnerTo(59.0f);  // 9 behind
  EXPECT_FALSE(marker.activeSelf());
}

TEST_F(Volumes, SwitchedOffTheVolumeSwitchesNothingOn) {
  GameObject& camera = world->CreateObject("camera");
  Camera& view = camera.AddComponent<Camera>();
  view.farClipPlane = 3.0f;
  camera.AddComponent<Camerafolow>();
  goodCPU::intance->GetStartrotay(false);
  GameObject* coin = Coin({0.0f, 0.5f, 40.0f});
  Frames(2);
  EXPECT_FALSE(On(coin));
  EXPECT_EQ(view.farClipPlane, 3.0f);
  goodCPU::intance->GetStartrotay(true);
  Frames(2);
  EXPECT_TRUE(On(coin));
  EXPECT_EQ(view.farClipPlane, 100.0f);
}

// A trail's end marker behind the runner ends the flight and goes, though the runner never
// touched it: the long flight's, and each of the jetpack's three.
TEST_F(Volumes, AnEndMarkerBehindTheRunnerEndsTheFlight) {
  GameObject* marker = Coin({0.0f, 14.5f, 20.0f}, "coinendtem2");
  const Ref<GameObject> markerLeft = marker;
  Manageritem::baylongcoin = true;
  Playermuving::speedmuving = 30.0f;
  Frames(2);
  ASSERT_TRUE(On(marker));
  RunnerTo(19.0f);
  EXPECT_TRUE(markerLeft);
  EXPECT_TRUE(Manageritem::baylongcoin);
  RunnerTo(21.0f);
  EXPECT_FALSE(markerLeft);
  EXPECT_FALSE(Manageritem::baylongcoin);
  EXPECT_EQ(Playermuving::speedmuving, 15.0f);

  std::vector<Ref<GameObject>> markers;
  for (const float x : {0.0f, -2.5f, 2.5f}) markers.push_back(Coin({x, 14.5f, 40.0f}, "coinend"));
  runner().allowcall = false;
  runner().delayleftright = false;
  RunnerTo(41.0f);
  for (const Ref<GameObject>& m : markers) EXPECT_FALSE(m);
  EXPECT_TRUE(runner().delayleftright);  // falling, held within the lanes
  Seconds(1.1f);
  EXPECT_TRUE(runner().allowcall);  // a jetpack may come again
}

// ---- The whole track run through with the volumes ---------------------------------------------

class VolumesOnTheTrack : public TrackWorld {};

TEST_F(VolumesOnTheTrack, BehindTheRunnerNothingStaysAndAheadItemsAreLaid) {
  LoadTrack();
  scenes::track::BuildRunnerVolumes(*world, runner().gameObject());
  Frames(kLayoutFrames);
  Playermuving::isplay = true;
  std::size_t itemsSeen = 0;
  float z = 0.0f;
  // Above the trains and bridges, so that nothing stops the run, and low enough for the
  // volumes to reach the road.
  for (int frame = 0; frame < 1800; ++frame) {
    z += 15.0f / 60.0f;
    runner().transform().SetPosition({0.0f, 11.0f, z});
    Frames(1);
    itemsSeen = std::max(itemsSeen, gen().ManagerAllitem.size());
  }
  ASSERT_GT(z, 400.0f);
  EXPECT_GT(itemsSeen, 1u);  // the first pattern's spot, and spots of the layouts
  int hidden = 0;
  for (const Ref<GameObject>& o : gen().allemty) {
    const float back = o->transform().position().z + 8.0f;
    if (back < z - 20.0f && back > 30.0f) {
      EXPECT_FALSE(o->activeSelf()) << o->name() << " at " << o->transform().position().z;
      hidden += !o->activeSelf();
    }
  }
  EXPECT_GT(hidden, 0);
  int ahead = 0;
  for (const Ref<GameObject>& c : gen().ManagerAllcoin) {
    if (!c) continue;
    EXPECT_GT(c->transform().position().z, z - 17.0f);
    ++ahead;
  }
  EXPECT_GT(ahead, 0);
}

}  // namespace
}  // namespace lr::test
