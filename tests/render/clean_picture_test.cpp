// What keeps the picture clean: objects in front of the camera's subject fade, edges are
// multisampled, and the picture shows interpolated objects where they are drawn.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/drawn_pose.h"
#include "tests/render/render_fixture.h"

namespace lr::test {
namespace {

constexpr int kMiddleX = 90;
constexpr int kMiddleY = 160;

// A blue board standing between the camera and the red box it keeps in sight.
GameObject& AddBoardInFront(World& world, const KnownScene& scene, bool fades) {
  GameObject& board = world.CreateObject("board");
  board.transform().SetPosition({0.0f, 0.9f, 3.0f});
  board.AddComponent<MeshRenderer>(MakeBox({1.2f, 1.2f, 0.1f}), MakeMaterial({0.1f, 0.1f, 0.9f, 1.0f}, Shading::Unlit));
  board.SetFadesInFront(fades);
  scene.camera->GetComponent<Camera>()->subject = scene.box;
  return board;
}

TEST_F(RenderTest, AnObjectSetToFadeIsSeeThroughOnlyWhileItHidesTheSubject) {
  const KnownScene scene = BuildKnownScene(*world);
  GameObject& board = AddBoardInFront(*world, scene, true);
  Frames(30);  // the fade runs its course
  Vec4 middle = PixelAt(Frame(), kMiddleX, kMiddleY);
  EXPECT_GT(middle.x, 0.5f) << "the red box shows through the board";
  EXPECT_GT(middle.z, 0.3f) << "the board is still there, see-through";

  board.transform().SetPosition({1.0f, 0.9f, 3.0f});  // aside: hides nothing
  Frames(30);
  const FrameImage image = Frame();
  EXPECT_TRUE(Near(PixelAt(image, kMiddleX, kMiddleY), kBoxRed));
  bool solidBoard = false;
  for (int x = 0; x < image.width; ++x) solidBoard = solidBoard || Near(PixelAt(image, x, kMiddleY), {0.1f, 0.1f, 0.9f, 1.0f});
  EXPECT_TRUE(solidBoard) << "out of the way it is solid again";
}

TEST_F(RenderTest, ObjectsNotSetToFadeAndCamerasWithoutASubjectHideAsBefore) {
  const KnownScene scene = BuildKnownScene(*world);
  GameObject& board = AddBoardInFront(*world, scene, false);
  Frames(30);
  EXPECT_TRUE(Near(PixelAt(Frame(), kMiddleX, kMiddleY), {0.1f, 0.1f, 0.9f, 1.0f}));

  board.SetFadesInFront(true);
  scene.camera->GetComponent<Camera>()->subject = nullptr;
  Frames(30);
  EXPECT_TRUE(Near(PixelAt(Frame(), kMiddleX, kMiddleY), {0.1f, 0.1f, 0.9f, 1.0f}));
}

TEST_F(RenderTest, ASubjectBeforeTheObjectIsNotHiddenByIt) {
  const KnownScene scene = BuildKnownScene(*world);
  GameObject& board = AddBoardInFront(*world, scene, true);
  board.transform().SetPosition({0.0f, 0.5f, 9.0f});  // behind the box
  board.transform().SetLocalScale(Vec3(4.0f));
  Frames(30);
  const FrameImage image = Frame();
  EXPECT_TRUE(Near(PixelAt(image, kMiddleX, kMiddleY + 40), {0.1f, 0.1f, 0.9f, 1.0f})) << "solid behind the subject";
}

// Colours along a row crossing the box's slanted edge: with multisampling the edge pixels
// mix the two colours, without it each pixel is one or the other.
std::set<int> RedLevelsAcrossAnEdge(const FrameImage& image) {
  std::set<int> levels;
  for (int x = 0; x < image.width; ++x) levels.insert(image.At(x, kMiddleY)[0]);
  return levels;
}

TEST_F(RenderTest, MultisamplingSoftensEdgesAndOneSampleLeavesThemHard) {
  const KnownScene scene = BuildKnownScene(*world);
  scene.box->transform().SetEulerAngles({0.0f, 0.0f, 20.0f});  // slanted sides
  Frames(1);
  const std::size_t hard = RedLevelsAcrossAnEdge(Frame()).size();
  EXPECT_EQ(renderer->samples(), 1);

  world->SetStage(StageSlot::Drawing, nullptr);
  std::string error;
  std::unique_ptr<Renderer> smooth = Renderer::Create(*view, screen, RenderOutput::Offscreen, &error, 4);
  ASSERT_TRUE(smooth) << error;
  world->SetStage(StageSlot::Drawing, smooth.get());
  if (smooth->samples() < 2) {
    world->SetStage(StageSlot::Drawing, nullptr);
    GTEST_SKIP() << "this GL offers no multisampling";
  }
  EXPECT_LE(smooth->samples(), 4);
  Frames(1);
  FrameImage image;
  ASSERT_TRUE(smooth->ReadFrame(&image, &error)) << error;
  EXPECT_GT(RedLevelsAcrossAnEdge(image).size(), hard) << "edge pixels between the box and what is behind";
  EXPECT_TRUE(Near(PixelAt(image, kMiddleX, kMiddleY), kBoxRed)) << "inside the box nothing changes";
  world->SetStage(StageSlot::Drawing, nullptr);
  smooth.reset();
  world->SetStage(StageSlot::Drawing, renderer.get());
}

// Moves its object a unit sideways each physics step.
class SideStepper final : public Component {
 public:
  void OnPhysicsStep() override { transform().Translate({0.5f, 0.0f, 0.0f}, Space::World); }
};

TEST_F(RenderTest, TheCameraAndObjectsAreDrawnWhereTheyAreInterpolated) {
  const KnownScene scene = BuildKnownScene(*world);
  // Camera and box step aside together: drawn together, the box stays in the middle even
  // when the drawn poses lie between two steps.
  for (GameObject* o : {scene.camera, scene.box}) {
    o->AddComponent<SideStepper>();
    o->SetInterpolated(true);
  }
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), kMiddleX, kMiddleY), kBoxRed)) << i;
  }
  // A thin still post, seen by the camera alone drawn between steps: it shows where the
  // camera's drawn pose sees it, not where its physics pose would.
  scene.box->SetActive(false);
  GameObject& post = world->CreateObject("post");
  post.AddComponent<MeshRenderer>(MakeBox({0.08f, 3.0f, 0.08f}), MakeMaterial(kBoxRed, Shading::Unlit));
  post.transform().SetPosition(Vec3(scene.camera->transform().position().x + 0.3f, 0.5f, 6.0f));
  // Until the drawn camera lies well between two steps.
  world->RunFrame(0.007f);
  for (int i = 0; i < 20 && (StepFraction(*world) < 0.2f || StepFraction(*world) > 0.6f); ++i) world->RunFrame(0.007f);
  ASSERT_LT(StepFraction(*world), 0.6f);
  const Camera& camera = *scene.camera->GetComponent<Camera>();
  const auto columnOf = [&](const ViewVolume& v) {
    const Vec4 clip = v.projection * v.view * Vec4(post.transform().position(), 1.0f);
    return static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(screen.width));
  };
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  const int drawnColumn = columnOf(MakeViewVolume(camera, aspect, DrawnLocalToWorld(*scene.camera)));
  const int physicsColumn = columnOf(MakeViewVolume(camera, aspect));
  ASSERT_GT(std::abs(drawnColumn - physicsColumn), 4);
  const FrameImage image = Frame();
  EXPECT_TRUE(Near(PixelAt(image, drawnColumn, kMiddleY), kBoxRed));
  EXPECT_FALSE(Near(PixelAt(image, physicsColumn, kMiddleY), kBoxRed));
}

}  // namespace
}  // namespace lr::test
