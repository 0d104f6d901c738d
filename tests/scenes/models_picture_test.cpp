// The three characters as the renderer draws them: each fills its place in the picture,
// and no two look alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "scenes/models/runner_models.h"
#include "tests/render/render_fixture.h"

namespace lr::test {
namespace {

using namespace scenes::models;

// Draws each character alone through one fixed camera, then judges the pictures by their pixels.
// The fixture's set-up builds the models on a runner, Draw shows one and returns the finished
// frame, and the test first checks each picture by itself and then every pair against each other.
// The black backdrop is part of the measurement, since a pixel counts as model only when it is
// brighter than that.
const Vec4 kBackdrop{0.0f, 0.0f, 0.0f, 1.0f};

class ModelsPictureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The base set-up may skip or fail, and returning from it does not stop this one, so nothing
    // below may touch the world in that case.
    if (IsSkipped() || HasFatalFailure()) return;
    // The runner stands with its soles at y = 0; the models face -z in their menu turn.
    GameObject& runner = world->CreateObject("Player");
    runner.transform().SetPosition({0.0f, 1.0f, 0.0f});
    models = BuildRunnerModels(*world, runner);
    GameObject& camera = world->CreateObject("camera");
    camera.transform().SetPosition({0.0f, 1.0f, -3.6f});
    camera.transform().LookAt({0.0f, 0.92f, 0.0f});
    camera.AddComponent<Camera>().clearColour = kBackdrop;
  }

  FrameImage Draw(Character shown) {
    // Switches the others off as well, so no earlier character stays in the picture.
    for (const Character c : kCharacters) models.character(c).entry->SetActive(c == shown);
    Frames(1);
    return Frame();
  }

  static bool Covered(const std::uint8_t* p) { return p[0] + p[1] + p[2] > 6; }

  RunnerModels models;
};

TEST_F(ModelsPictureTest, ThreeCharactersDrawnEachInFullAndEachUnlikeTheOthers) {
  std::vector<FrameImage> pictures;
  for (const Character c : kCharacters) pictures.push_back(Draw(c));
  const int pixels = screen.width * screen.height;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(ProfileName(kCharacters[i]));
    const FrameImage& image = pictures[i];
    // The start values lie outside the picture, so the first covered row replaces both. Row 0 is
    // the bottom one.
    int covered = 0, lowest = image.height, highest = -1;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (Covered(image.At(x, y))) {
          ++covered;
          lowest = std::min(lowest, y);
          highest = std::max(highest, y);
        }
    EXPECT_GT(covered, pixels / 20) << "the model is drawn";
    EXPECT_GT(lowest, 0) << "its feet are in the picture";
    EXPECT_LT(highest, image.height - 1) << "its head is in the picture";
  }
  for (std::size_t a = 0; a < pictures.size(); ++a)
    for (std::size_t b = a + 1; b < pictures.size(); ++b) {
      int either = 0, unlike = 0;
      for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
          const std::uint8_t* p = pictures[a].At(x, y);
          const std::uint8_t* q = pictures[b].At(x, y);
          if (!Covered(p) && !Covered(q)) continue;
          ++either;
          int most = 0;
          for (int ch = 0; ch < 3; ++ch) most = std::max(most, std::abs(p[ch] - q[ch]));
          // Adds one when the largest channel difference passes 40: (200, 100, 50) against (200,
          // 130, 95) differs by 0, 30 and 45, so it counts.
          unlike += most > 40;
        }
      // With 3000 pixels covered by either, at least 1001 must differ.
      EXPECT_GT(unlike, either / 3) << ProfileName(kCharacters[a]) << " and " << ProfileName(kCharacters[b])
                                    << " differ in a third of what either covers";
    }
}

}  // namespace
}  // namespace lr::test
