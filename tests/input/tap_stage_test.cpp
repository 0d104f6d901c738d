// The tap on a 3D object: a press no widget took is cast from the main camera, and only the
// nearest shown, enabled collider on the ray hears OnTapped.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/input_stage.h"
#include "engine/input/tap_stage.h"
#include "engine/physics/bullet_physics.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "tests/core/world_fixture.h"

namespace lr::test {
namespace {

struct Tapped : Component {
  Journal* journal = nullptr;
  explicit Tapped(Journal& j) : journal(&j) {}
  void OnTapped() override { journal->Add(gameObject().name()); }
};

// Stands in for the interface: takes every press while `on`, as a button under it would.
struct ButtonOver final : FrameStage {
  explicit ButtonOver(Input& in) : input(in) {}
  void BeginFrame() override {
    if (on && input.pointer().pressed) input.TakePointerForUi();
  }
  Input& input;
  bool on = false;
};

// A camera at the origin looking along +z, a near box at z 5 and a far one at z 10 straight
// ahead, and one off to the side.
class TapStageTest : public WorldTest, public ::testing::Test {
 protected:
  TapStageTest() : physics(CreatePhysics(world)), taps(world, input), pointer(input), button(input) {
    services.screen = &screen;
    services.physics = physics.get();
    world.SetStage(StageSlot::Input, &pointer);
    world.SetStage(StageSlot::Interface, &button);
    world.SetStage(StageSlot::Physics, physics.get());
    world.SetStage(StageSlot::Taps, &taps);
    world.CreateObject("camera").AddComponent<Camera>().farClipPlane = 100.0f;
    near = &Box("near", {0.0f, 0.0f, 5.0f});
    Box("far", {0.0f, 0.0f, 10.0f});
    Box("side", {4.0f, 0.0f, 10.0f});
  }
  ~TapStageTest() override {
    world.SetStage(StageSlot::Physics, nullptr);
    world.SetStage(StageSlot::Taps, nullptr);
    world.SetStage(StageSlot::Interface, nullptr);
    world.SetStage(StageSlot::Input, nullptr);
  }

  GameObject& Box(const char* name, Vec3 at) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>(Vec3(0.0f), Vec3(1.0f));
    o.AddComponent<Tapped>(journal);
    return o;
  }

  // A press and a release at a screen point; what heard the tap.
  std::vector<std::string> Tap(Vec2 at) {
    journal.lines.clear();
    input.Script({{PointerAction::Down, at}, {PointerAction::Up, at}});
    Frames(3);
    return journal.lines;
  }

  Screen screen{200, 200};
  Input input;
  std::unique_ptr<BulletPhysics> physics;
  TapStage taps;
  InputStage pointer;
  ButtonOver button;
  GameObject* near = nullptr;
};

TEST_F(TapStageTest, OnlyTheNearestShownEnabledColliderOnTheRayHearsThePress) {
  const Vec2 centre{100.0f, 100.0f};
  using Heard = std::vector<std::string>;
  EXPECT_EQ(Tap(centre), Heard{"near"});
  EXPECT_EQ(Tap({5.0f, 195.0f}), Heard{}) << "a press on the empty sky";
  button.on = true;
  EXPECT_EQ(Tap(centre), Heard{}) << "a press a widget took stays the interface's";
  button.on = false;

  near->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Tap(centre), Heard{"far"}) << "a switched-off collider is passed through";
  near->GetComponent<BoxCollider>()->SetEnabled(true);
  near->SetActive(false);
  EXPECT_EQ(Tap(centre), Heard{"far"}) << "a hidden object's collider is passed through";
  near->SetActive(true);
  near->GetComponent<Tapped>()->SetEnabled(false);
  EXPECT_EQ(Tap(centre), Heard{}) << "the nearest collider takes the tap; its switched-off component hears nothing";
}

}  // namespace
}  // namespace lr::test
