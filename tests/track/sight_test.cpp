// What fades in front of the runner: an obstacle is across the camera's line of sight to her
// when one of its parts' boxes is, not its bounding sphere, which for a long train or a wide
// bridge reaches far past what it hides.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/sight_line.h"
#include "scenes/track/obstacles.h"
#include "tests/track/track_world.h"

namespace lr::test {
namespace {

using namespace scenes::track;

// The chase camera as the game's rig holds it: 3 above her soles and 5 behind, looking at
// her middle, 0.3 below her centre, with her capsule's radius around it.
constexpr float kRigHeight = 3.0f;
// The distance is along z, because the runner heads towards positive z and the eye therefore sits
// at a smaller z than she does.
constexpr float kRigBehind = 5.0f;
// Her position is the centre of her body, so her soles lie this far below it: standing at y 0.8,
// they are at -0.2.
constexpr float kSoles = 1.0f;
constexpr float kMiddle = 0.3f;
constexpr float kRadius = 0.46f;

// Eye and target share the runner's x, so the line runs straight down her lane. The camera height
// is passed as a world y rather than worked out from the runner, so that a case can hold the
// camera higher than the rig would.
SightLine SightOf(Vec3 runner, float cameraHeight) {
  SightLine line;
  line.valid = true;
  line.eye = {runner.x, cameraHeight, runner.z - kRigBehind};
  line.target = runner - Vec3(0.0f, kMiddle, 0.0f);
  line.radius = kRadius;
  return line;
}

// Tests the object's own meshes first and then goes down through its children, stopping at the
// first hit. Each mesh is tested with the world matrix of the object that carries it, so parts set
// off or turned from the root are measured where they really stand. An object with no mesh
// anywhere blocks nothing.
bool AnyPartBlocks(const SightLine& sight, const GameObject& object) {
  for (const auto& component : object.components())
    if (const auto* r = dynamic_cast<const MeshRenderer*>(component.get()); r && r->mesh)
      if (sight.Blocks(*r->mesh, object.transform().localToWorld())) return true;
  for (int i = 0; i < object.childCount(); ++i)
    if (AnyPartBlocks(sight, *object.child(i))) return true;
  return false;
}

class Sight : public TrackWorld {};

// Builds the obstacles from the real track templates, so the expected answers depend on the sizes
// and places of their actual parts. The runner in a case is only a point handed to `SightOf`; the
// one in the world stays where she was loaded.
TEST_F(Sight, AnObstacleFadesOnlyWhileItsPartsStandBetweenTheCameraAndTheRunner) {
  struct Case {
    const char* what;
    const char* kind;
    Vec3 at;
    Vec3 runner;
    float cameraHeight;  // world y; the rig's own is her soles + 3
    bool fades;
  };
  const Vec3 ground{0.0f, 0.8f, 0.0f};
  // 0.8 - 1 + 3 gives a camera at y 2.8. The line then falls from 2.8 to 0.5 over 5 units, so at z
  // -1.5, where the rolled-under sign stands, it is about 1.19 high.
  const float low = ground.y - kSoles + kRigHeight;
  const Case cases[] = {
      {"a car beside her lane", kCarLook1, {2.5f, 1.6f, -2.0f}, ground, low, false},
      {"a moving train beside her lane", kMovingTrainTemplate, {-2.5f, 1.6f, 2.0f}, ground, low, false},
      {"a car she dropped down in front of, the camera still high", kCarLook1, {0.0f, 1.6f, -5.0f}, ground, 5.0f, true},
      {"the car she runs on", kCarLook1, {0.0f, 1.6f, -1.0f}, {0.0f, 4.1f, 0.0f}, 4.1f - kSoles + kRigHeight, false},
      {"the low train whose ramp she runs up", kLowTrainTemplate, {0.0f, 0.6f, 10.0f}, {0.0f, 2.4f, 2.0f}, 2.4f - kSoles + kRigHeight, false},
      {"a bridge she runs under", kBridgeTemplate, {0.0f, 2.4f, 0.0f}, ground, low, false},
      {"a bridge's deck below a high camera", kBridgeTemplate, {0.0f, 2.4f, -3.0f}, ground, 12.0f, true},
      {"a sign she has rolled under", kBigBarrierTemplate, {0.0f, 1.4f, -1.5f}, ground, low, true},
      {"a sign still ahead of her", kBigBarrierTemplate, {0.0f, 1.4f, 3.0f}, ground, low, false},
      {"a sign in the next lane", kBigBarrierTemplate, {2.5f, 1.4f, -1.5f}, ground, low, false},
  };
  LoadCourse(ground);
  for (const Case& c : cases) {
    GameObject* obstacle = Instantiate(c.kind, c.at);
    // A missing template has to end the test here, since the next lines dereference the obstacle.
    ASSERT_TRUE(obstacle) << c.what;
    EXPECT_TRUE(obstacle->fadesInFront()) << c.what;
    EXPECT_EQ(AnyPartBlocks(SightOf(c.runner, c.cameraHeight), *obstacle), c.fades) << c.what;
    // No frame runs between placing and measuring, so the obstacle is still exactly where the case
    // put it.
    world->Destroy(obstacle);
  }
}

TEST(SightLineBoxes, TheLineStopsShortOfTheSubjectAndSeesTurnedAndScaledBoxes) {
  SightLine line;
  line.valid = true;
  line.eye = {0.0f, 0.0f, -10.0f};
  line.target = {0.0f, 0.0f, 0.0f};
  line.radius = 0.5f;
  const MeshBox unit{Mat4(1.0f), Vec3(-0.5f), Vec3(0.5f)};
  const auto at = [](Vec3 p) { return glm::translate(Mat4(1.0f), p); };
  struct Case {
    const char* what;
    Mat4 model;
    bool blocks;
  };
  // Scale is applied in the box's own space, before the turn and the move. Stretched by 7 at x 3,
  // the box spans -0.5 to 6.5 and reaches the line. The bar at x 2 spans 1.5 to 2.5 while it lies
  // along z, but -2.5 to 6.5 once turned. The flattened box has a matrix with no inverse and must
  // still give a plain no.
  const Case cases[] = {
      {"across the middle of the line", at({0.0f, 0.0f, -5.0f}), true},
      {"brushing the line's side within her size", at({0.0f, 0.9f, -5.0f}), true},
      {"clear of her size", at({0.0f, 1.1f, -5.0f}), false},
      {"against her front, past the line's end", at({0.0f, 0.0f, 0.6f}), false},
      {"under her, what she stands on", at({0.0f, -1.2f, -2.0f}), false},
      {"behind the camera", at({0.0f, 0.0f, -11.5f}), false},
      {"stretched out sideways to reach the line", glm::scale(at({3.0f, 0.0f, -5.0f}), {7.0f, 1.0f, 1.0f}), true},
      {"a long bar beside the line, turned off it", at({2.0f, 0.0f, -5.0f}) * glm::mat4_cast(FromEuler({0.0f, 0.0f, 0.0f})) *
                                                          glm::scale(Mat4(1.0f), {1.0f, 1.0f, 9.0f}), false},
      {"the same bar turned across it", at({2.0f, 0.0f, -5.0f}) * glm::mat4_cast(FromEuler({0.0f, 90.0f, 0.0f})) *
                                            glm::scale(Mat4(1.0f), {1.0f, 1.0f, 9.0f}), true},
      {"flattened to nothing", glm::scale(at({0.0f, 0.0f, -5.0f}), {0.0f, 1.0f, 1.0f}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(line.Blocks(unit, c.model), c.blocks) << c.what;

  // The box is where the first case was blocked, so only the cleared flag can account for the
  // different answer.
  line.valid = false;
  EXPECT_FALSE(line.Blocks(*MakeBox(Vec3(1.0f)), at({0.0f, 0.0f, -5.0f}))) << "no subject, nothing hides her";
}

}  // namespace
}  // namespace lr::test
