// The three barriers and the bridge towers as the runner sees them, through the eyes of
// players with each of the three colour-vision deficiencies (the full-severity simulation
// matrices of Machado, Oliveira and Fernandes, on linear RGB): what each asks for must still
// be told apart, by its shape and by its sign, not by its colours.
//
// With LR_SIGN_PICTURES set to a folder, the pictures (unfiltered) are written there as PNGs,
// for a look through tools/colour-filter.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/png_write.h"
#include "scenes/track/obstacles.h"
#include "tests/render/render_fixture.h"

namespace lr::test {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;
struct Deficiency {
  const char* name;
  Matrix m;
};
const Deficiency kDeficiencies[] = {
    {"none", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia", {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia", {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}}},
};

float Linear(std::uint8_t c) {
  const float v = static_cast<float>(c) / 255.0f;
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// A picture as the player with that deficiency sees it, in linear RGB.
std::vector<std::array<float, 3>> Seen(const FrameImage& image, const Matrix& m) {
  std::vector<std::array<float, 3>> out;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.At(x, y);
      const float r = Linear(p[0]), g = Linear(p[1]), b = Linear(p[2]);
      std::array<float, 3> seen{};
      for (int i = 0; i < 3; ++i) seen[i] = std::clamp(m[i][0] * r + m[i][1] * g + m[i][2] * b, 0.0f, 1.0f);
      out.push_back(seen);
    }
  return out;
}

struct Obstacle {
  const char* what;
  const char* templateName;
  Vec3 at;
};
const Obstacle kObstacles[] = {
    {"small barrier (jump)", scenes::track::kSmallBarrierTemplate, {0.0f, 0.5f, 0.0f}},
    {"big barrier (jump or roll)", scenes::track::kBigBarrierTemplate, {0.0f, 1.4f, 0.0f}},
    {"bigger barrier (roll)", scenes::track::kBiggerBarrierTemplate, {0.0f, 2.0f, 0.0f}},
    {"bridge, tower on the left (change lane)", scenes::track::kBridgeLeftTemplate, {2.5f, 2.4f, 0.0f}},
    {"bridge, tower on the right (change lane)", scenes::track::kBridgeRightTemplate, {-2.5f, 2.4f, 0.0f}},
};

class ObstacleSignsPictureTest : public RenderTest {
 protected:
  ObstacleSignsPictureTest() : RenderTest(240, 240) {}

  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    scenes::track::RegisterObstacleTemplates(*world);
    GameObject& camera = world->CreateObject("camera");
    camera.AddComponent<Camera>().clearColour = {0.55f, 0.55f, 0.55f, 1.0f};
    this->camera = &camera;
  }

  // The obstacle in the middle lane's view, from where a runner sees it coming.
  FrameImage Draw(const Obstacle& o) {
    GameObject* shown = world->Instantiate(world->FindTemplate(o.templateName), o.at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    const bool bridge = std::string(o.templateName).find("bridge") != std::string::npos;
    camera->transform().SetPosition(bridge ? Vec3(0.0f, 4.0f, -16.0f) : Vec3(0.0f, 2.2f, -6.0f));
    camera->transform().LookAt(bridge ? Vec3(0.0f, 4.0f, 0.0f) : Vec3(0.0f, 1.0f, 0.0f));
    Frames(2);
    const FrameImage image = Frame();
    if (const char* folder = std::getenv("LR_SIGN_PICTURES")) {
      std::string error;
      const std::string name = o.templateName;
      EXPECT_TRUE(WritePng(std::filesystem::path(folder) / (name + ".png"), image, &error)) << error;
    }
    world->Destroy(shown);
    Frames(1);
    return image;
  }

  GameObject* camera = nullptr;
};

TEST_F(ObstacleSignsPictureTest, EachObstacleStaysUnlikeTheOthersThroughEveryColourDeficiency) {
  std::vector<FrameImage> pictures;
  for (const Obstacle& o : kObstacles) pictures.push_back(Draw(o));
  for (const Deficiency& d : kDeficiencies) {
    SCOPED_TRACE(d.name);
    std::vector<std::vector<std::array<float, 3>>> seen;
    for (const FrameImage& p : pictures) seen.push_back(Seen(p, d.m));
    for (std::size_t a = 0; a < seen.size(); ++a) {
      // Its sign: white on a dark plate, a brightness contrast every eye keeps.
      float brightest = 0.0f, darkest = 1.0f;
      for (const auto& px : seen[a]) {
        const float luma = 0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2];
        brightest = std::max(brightest, luma);
        darkest = std::min(darkest, luma);
      }
      EXPECT_GT(brightest - darkest, 0.35f) << kObstacles[a].what;
      for (std::size_t b = a + 1; b < seen.size(); ++b) {
        int unlike = 0;
        for (std::size_t i = 0; i < seen[a].size(); ++i) {
          float most = 0.0f;
          for (int ch = 0; ch < 3; ++ch) most = std::max(most, std::abs(seen[a][i][ch] - seen[b][i][ch]));
          unlike += most > 0.1f;
        }
        EXPECT_GT(unlike, static_cast<int>(seen[a].size()) / 20)
            << kObstacles[a].what << " and " << kObstacles[b].what << " look alike";
      }
    }
  }
}

}  // namespace
}  // namespace lr::test
