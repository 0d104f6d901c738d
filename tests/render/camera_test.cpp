// Camera views: which way is right on screen, how far things are, screen points and rays.

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/services.h"
#include "platform/world.h"

namespace lr {
namespace {

// Fixture with one camera in a bare world on a 1080 by 1920 portrait screen. No frame is run: each
// test sets the camera's pose or fields and checks what its methods return straight away.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() : world(services) {
    screen.width = 1080;
    screen.height = 1920;
    services.screen = &screen;
    camera = &world.CreateObject("eye").AddComponent<Camera>();
  }
  // Declaration order matters: the world is constructed from services, and since members are
  // destroyed in reverse, it goes while the services and screen still exist.
  Screen screen;
  Services services;
  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, PointsShowWhereAPlayerExpectsThem) {
  camera->transform().SetPosition({0, 2, -5});
  // Unrotated, the camera looks along +z, so this point lands mid-screen (1080 / 2, 1920 / 2), and
  // z is its depth: 5 - (-5) = 10.
  const Vec3 ahead = camera->WorldToScreenPoint({0, 2, 5});
  EXPECT_NEAR(ahead.x, 540.0f, 0.01f);
  EXPECT_NEAR(ahead.y, 960.0f, 0.01f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(camera->WorldToScreenPoint({2.5f, 2, 5}).x, 540.0f) << "+x (the right lane) is on the right";
  EXPECT_GT(camera->WorldToScreenPoint({0, 3, 5}).y, 960.0f) << "+y is up the screen";

  camera->transform().SetEulerAngles({0, 90, 0});  // facing +x: +z is now on the left
  // From the eye at (0, 2, -5) this point is 5 ahead and 1 toward +z, so it falls left of the
  // middle.
  EXPECT_LT(camera->WorldToScreenPoint({5, 2, -4}).x, 540.0f);
}

TEST_F(CameraTest, RaysGoBackThroughTheirScreenPoints) {
  camera->transform().SetPosition({1, 3, -2});
  camera->transform().SetEulerAngles({20, 30, 0});
  for (const bool orthographic : {false, true}) {
    camera->orthographic = orthographic;
    for (const Vec2 pixel : {Vec2(540, 960), Vec2(100, 1800), Vec2(1000, 50)}) {
      const Ray ray = camera->ScreenPointToRay(pixel);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
      // A round trip: any point along the ray must project back to the pixel it came from, in both
      // projections.
      const Vec3 screenPoint = camera->WorldToScreenPoint(ray.origin + ray.direction * 7.0f);
      EXPECT_NEAR(screenPoint.x, pixel.x, 0.5f) << orthographic;
      EXPECT_NEAR(screenPoint.y, pixel.y, 0.5f) << orthographic;
    }
  }
  // The loop ends in orthographic mode, so perspective is restored before the middle ray is
  // compared with the camera's forward.
  camera->orthographic = false;
  EXPECT_NEAR(glm::dot(camera->ScreenPointToRay({540, 960}).direction, camera->transform().forward()), 1.0f, 1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheScreenAndCullDistancesFallBackToTheFarPlane) {
  EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);
  // Swapping the sides with no call on the camera shows that the aspect follows the current screen
  // size.
  screen.width = 1920;
  screen.height = 1080;
  EXPECT_NEAR(camera->aspect(), 1920.0f / 1080.0f, 1e-6f);

  camera->farClipPlane = 100.0f;
  camera->layerCullDistances[10] = 15.0f;
  camera->layerCullDistances[11] = 500.0f;  // beyond the far plane: the far plane wins
  EXPECT_EQ(camera->CullDistanceFor(10), 15.0f);
  EXPECT_EQ(camera->CullDistanceFor(11), 100.0f);
  EXPECT_EQ(camera->CullDistanceFor(0), 100.0f);
  EXPECT_EQ(camera->CullDistanceFor(40), 100.0f) << "a layer out of range";
  EXPECT_FALSE(camera->DrawsLayer(40));
}

}  // namespace
}  // namespace lr
