// The guard as the renderer draws him: whole in the picture, mostly his navy uniform, and
// his run moving his limbs away from his standing pose.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/animation_stage.h"
#include "engine/render/png_write.h"
#include "platform/animation.h"
#include "scenes/chaser_camera/police.h"
#include "tests/render/render_fixture.h"

namespace lr::test {
namespace {

using namespace scenes::chaser_camera;

// Draws one guard on a black background and judges him by counting pixels. SetUp gives the world
// an animation stage, the guard with his animator, and a camera. Draw runs the world for a while
// and hands back the picture, and Covered and Navy sort its pixels. The fixture owns the stage
// while the world is given only a raw pointer, so the stage has to outlive the world's teardown.
class PolicePicture : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Returning or skipping in the base SetUp doesn't leave this one, so it must stop here before
    // it uses the world.
    if (IsSkipped() || HasFatalFailure()) return;
    animation = std::make_unique<AnimationStage>(*world);
    world->SetStage(StageSlot::Animation, animation.get());

    GameObject& chaser = world->CreateObject("emty");
    BuildPolice(*world, chaser);
    animator = &chaser.AddComponent<Animator>(MakePoliceController());
    RigPoliceArms(*animator);
    GameObject& camera = world->CreateObject("camera");
    camera.transform().SetPosition({1.2f, 1.2f, 3.4f});  // in front of him, a little to his left
    camera.transform().LookAt({0.0f, 0.95f, 0.0f});
    // Covered tells the guard from the background by brightness alone, so the clear colour must
    // stay black.
    camera.AddComponent<Camera>().clearColour = {0.0f, 0.0f, 0.0f, 1.0f};
  }

  void TearDown() override {
    RenderTest::TearDown();  // the world first: it runs the animation stage
    animation.reset();
  }

  FrameImage Draw(float seconds, const char* file) {
    // Any time above zero runs at least one frame. The animator keeps its state between calls, so
    // each picture follows on from the last.
    for (float t = 0.0f; t < seconds; t += kFrameSeconds) world->RunFrame(kFrameSeconds);
    const FrameImage image = Frame();
    // Pictures to look at, where a folder is named for them.
    std::string error;
    if (const char* folder = std::getenv("LR_PICTURES")) WritePng(std::string(folder) + "/" + file, image, &error);
    return image;
  }

  // The channels add up as ints, so nothing wraps: (2, 2, 2) is still background, (3, 2, 2) is
  // covered.
  static bool Covered(const std::uint8_t* p) { return p[0] + p[1] + p[2] > 6; }
  // Blue has to lead both other channels and stay fairly dark: (20, 30, 60) counts, while grey or
  // a pale (200, 210, 240) doesn't.
  static bool Navy(const std::uint8_t* p) { return p[2] > p[0] + 15 && p[2] > p[1] + 10 && p[2] < 170; }

  std::unique_ptr<AnimationStage> animation;
  Animator* animator = nullptr;
};

TEST_F(PolicePicture, AGuardInNavyWholeInThePictureWhoseRunMovesHisLimbs) {
  const FrameImage standing = Draw(0.5f, "police_idle.png");
  // The start values lie outside the picture, so the first covered pixel replaces both. With none
  // covered the two edge checks would pass, and the counts below fail instead.
  int covered = 0, navy = 0, lowest = standing.height, highest = -1;
  for (int y = 0; y < standing.height; ++y)
    for (int x = 0; x < standing.width; ++x) {
      const std::uint8_t* p = standing.At(x, y);
      if (!Covered(p)) continue;
      ++covered;
      navy += Navy(p);
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
    }
  EXPECT_GT(covered, screen.width * screen.height / 20) << "he is drawn";
  // Row 0 is taken as the bottom of the picture, so his boots are at the lowest y.
  EXPECT_GT(lowest, 0) << "his boots are in the picture";
  EXPECT_LT(highest, standing.height - 1) << "his cap is in the picture";
  EXPECT_GT(navy, covered / 3) << "most of him is his uniform";

  animator->SetBool("play", true);
  const FrameImage running = Draw(0.45f, "police_run.png");
  int either = 0, unlike = 0;
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x) {
      const std::uint8_t* p = standing.At(x, y);
      const std::uint8_t* q = running.At(x, y);
      if (!Covered(p) && !Covered(q)) continue;
      ++either;
      // Counts pixels covered in just one picture, so a colour change inside his outline adds
      // nothing. With 600 covered in either, 101 must differ.
      unlike += Covered(p) != Covered(q);
    }
  EXPECT_GT(unlike, either / 6) << "the run swings his arms and legs";

  animator->SetBool("cut", true);
  Draw(0.6f, "police_cut.png");
  EXPECT_TRUE(animator->IsInState("cut"));
}

}  // namespace
}  // namespace lr::test
