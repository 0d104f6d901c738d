// The "became visible / invisible" hooks from the main camera's view, headless: no GL here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/visibility.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/services.h"
#include "platform/world.h"

namespace lr {
namespace {

struct Heard {
  std::vector<std::string> lines;
};

class Watcher final : public Component {
 public:
  explicit Watcher(Heard& heard) : heard_(heard) {}
  void OnBecameVisible() override { heard_.lines.push_back(gameObject().name() + " visible"); }
  void OnBecameInvisible() override { heard_.lines.push_back(gameObject().name() + " invisible"); }

 private:
  Heard& heard_;
};

// Switches itself on when seen and off when not, as the track's scenery does.
class SelfSwitch final : public Component {
 public:
  void OnBecameVisible() override { SetEnabled(true); }
  void OnBecameInvisible() override { SetEnabled(false); }
};

class VisibilityTest : public ::testing::Test {
 protected:
  VisibilityTest() : world(services), view(world) {
    services.screen = &screen;
    world.SetStage(StageSlot::Visibility, &view);
    GameObject& eye = world.CreateObject("eye");
    camera = &eye.AddComponent<Camera>();
    camera->farClipPlane = 100.0f;
  }

  GameObject& Thing(const std::string& name, Vec3 position) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<MeshRenderer>(box, material);
    o.AddComponent<Watcher>(heard);
    return o;
  }

  std::vector<std::string> Frame() {
    heard.lines.clear();
    world.RunFrame(1.0f / 60.0f);
    return heard.lines;
  }

  using Lines = std::vector<std::string>;
  Heard heard;  // outlives the world, whose teardown may still call hooks
  Screen screen;
  Services services;
  World world;
  VisibilityStage view;
  Camera* camera = nullptr;
  MeshHandle box = MakeBox(Vec3(1.0f));
  MaterialHandle material = MakeMaterial(kWhite);
};

TEST_F(VisibilityTest, HooksFireWhenObjectsEnterAndLeaveTheView) {
  GameObject& ahead = Thing("ahead", {0, 0, 10});
  Thing("behind", {0, 0, -10});
  EXPECT_EQ(Frame(), Lines{"ahead visible"});
  EXPECT_EQ(Frame(), Lines{}) << "no hook while nothing changes";
  EXPECT_TRUE(ahead.GetComponent<MeshRenderer>()->isVisible());

  camera->transform().SetEulerAngles({0, 180, 0});  // turn round
  EXPECT_EQ(Frame(), (Lines{"ahead invisible", "behind visible"}));
  EXPECT_FALSE(ahead.GetComponent<MeshRenderer>()->isVisible());

  ahead.transform().SetPosition({0, 0, -20});  // walks into the new view
  EXPECT_EQ(Frame(), Lines{"ahead visible"});
  ahead.transform().SetPosition({0, 0, -150});  // past the far clip plane
  EXPECT_EQ(Frame(), Lines{"ahead invisible"});
}

// A renderer that stops drawing (its mesh taken away) while another takes its place in view:
// the same count seen at the same place in the reading, but not the same renderer.
TEST_F(VisibilityTest, ARendererTakingAnothersPlaceInViewIsHeard) {
  GameObject& first = Thing("first", {0, 0, 10});
  GameObject& second = Thing("second", {0, 0, -10});
  EXPECT_EQ(Frame(), Lines{"first visible"});
  first.GetComponent<MeshRenderer>()->mesh = nullptr;
  second.transform().SetPosition({0, 0, 12});
  EXPECT_EQ(Frame(), (Lines{"first invisible", "second visible"}));
  first.GetComponent<MeshRenderer>()->mesh = box;
  second.transform().SetPosition({0, 0, -10});
  EXPECT_EQ(Frame(), (Lines{"second invisible", "first visible"}));
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(VisibilityTest, ABoundingSphereHalfInViewCounts) {
  Thing("edge", {0, 0, -0.3f});  // its centre behind the camera, its corner ahead of the near plane
  EXPECT_EQ(Frame(), Lines{"edge visible"});
}

TEST_F(VisibilityTest, StoppingToDrawIsLeavingTheView) {
  GameObject& thing = Thing("thing", {0, 0, 10});
  Frame();
  MeshRenderer& r = *thing.GetComponent<MeshRenderer>();
  r.SetEnabled(false);
  EXPECT_EQ(Frame(), Lines{"thing invisible"});
  r.SetEnabled(true);
  EXPECT_EQ(Frame(), Lines{"thing visible"});

  thing.SetActive(false);  // hidden: it leaves the view, but hidden objects hear no hooks
  EXPECT_EQ(Frame(), Lines{});
  EXPECT_FALSE(r.isVisible());
  thing.SetActive(true);
  EXPECT_EQ(Frame(), Lines{"thing visible"});

  world.Destroy(&thing);
  EXPECT_EQ(Frame(), Lines{});
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(VisibilityTest, SwitchedOffComponentsStillHearSoTheyCanSwitchOnAgain) {
  GameObject& scenery = Thing("scenery", {0, 0, 10});
  SelfSwitch& part = scenery.AddComponent<SelfSwitch>();
  Frame();
  EXPECT_TRUE(part.enabled());
  scenery.transform().SetPosition({0, 0, -10});
  Frame();
  EXPECT_FALSE(part.enabled());
  scenery.transform().SetPosition({0, 0, 10});
  Frame();
  EXPECT_TRUE(part.enabled());
}

TEST_F(VisibilityTest, LayerCullDistanceAppliesToItsLayerOnly) {
  camera->layerCullDistances[10] = 15.0f;
  GameObject& near = Thing("near", {0, 0, 12});
  GameObject& far = Thing("far", {0, 0, 30});
  near.SetLayer(10);
  far.SetLayer(10);
  Thing("other layer", {0, 0, 30});
  EXPECT_EQ(Frame(), (Lines{"near visible", "other layer visible"}));
  camera->layerCullDistances[10] = 0.0f;  // back to the far clip plane
  EXPECT_EQ(Frame(), Lines{"far visible"});
}

TEST_F(VisibilityTest, OnlyTheMainCameraDecides) {
  Thing("ahead", {0, 0, 10});
  GameObject& back = world.CreateObject("back eye");
  back.transform().SetEulerAngles({0, 180, 0});
  Camera& backCamera = back.AddComponent<Camera>();
  backCamera.depth = 5.0f;  // the main camera now, and it looks away
  EXPECT_EQ(Frame(), Lines{});
  backCamera.SetEnabled(false);
  EXPECT_EQ(Frame(), Lines{"ahead visible"});
  camera->gameObject().SetActive(false);  // no camera at all: nothing is seen
  EXPECT_EQ(Frame(), Lines{"ahead invisible"});
}

TEST_F(VisibilityTest, OrthographicViewCullsBySize) {
  camera->orthographic = true;
  camera->orthographicSize = 2.0f;  // 4 high, 2.25 wide at 9:16
  Thing("inside", {0.5f, 1.5f, 10});
  Thing("beside", {3.0f, 0, 10});
  EXPECT_EQ(Frame(), Lines{"inside visible"});
}

TEST_F(VisibilityTest, AHookThatHidesOrDestroysOthersIsSafe) {
  GameObject& a = Thing("a", {0, 0, 10});
  GameObject& b = Thing("b", {0.5f, 0, 10});
  struct Destroyer final : Component {
    GameObject* victim = nullptr;
    void OnBecameVisible() override { world().Destroy(victim); }
  };
  a.AddComponent<Destroyer>().victim = &b;
  const Lines lines = Frame();
  EXPECT_EQ(lines, Lines{"a visible"});
  EXPECT_EQ(Frame(), Lines{});
}

// The stage passes over objects with nothing to show below them: what is added to them, or
// moved under them, later is found all the same.
TEST_F(VisibilityTest, WhatIsAddedOrMovedUnderBareObjectsLaterIsSeen) {
  GameObject& bare = world.CreateObject("bare");
  GameObject& inner = world.CreateObject("inner", &bare);
  EXPECT_EQ(Frame(), Lines{});
  GameObject& late = world.CreateObject("late", &inner);
  late.transform().SetPosition({0, 0, 10});
  late.AddComponent<Watcher>(heard);
  EXPECT_EQ(Frame(), Lines{});
  late.AddComponent<MeshRenderer>(box, material);
  EXPECT_EQ(Frame(), Lines{"late visible"});

  GameObject& moved = Thing("moved", {0, 0, 12});
  GameObject& other = world.CreateObject("other");
  EXPECT_EQ(Frame(), Lines{"moved visible"});
  moved.SetParent(&other);
  camera->gameObject().SetParent(&world.CreateObject("rig"));
  EXPECT_EQ(Frame(), Lines{}) << "still in view, under its new parent, from the same camera";
  EXPECT_EQ(view.mainCamera(), camera);
  EXPECT_EQ(view.snapshot().items.size(), 2u);
}

}  // namespace
}  // namespace lr
