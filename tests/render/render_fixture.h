#pragma once
// A world drawn offscreen (EGL, llvmpipe in CI) with no display, and a small known scene:
// a green ground, a red box ahead of a camera that looks at it under a blue sky.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/visibility.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/services.h"
#include "platform/world.h"

namespace lr::test {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;
inline const Vec4 kSky{0.2f, 0.4f, 0.9f, 1.0f};
inline const Vec4 kGroundGreen{0.1f, 0.8f, 0.1f, 1.0f};
inline const Vec4 kBoxRed{0.9f, 0.1f, 0.1f, 1.0f};

// Tests never reach for a display: drawing goes through EGL without one.
inline void ForgetDisplay() {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
}

struct KnownScene {
  GameObject* camera = nullptr;
  GameObject* ground = nullptr;
  GameObject* box = nullptr;
};

// Ground plane at y = 0, a unit box standing at z = 6, the camera at (0, 1.5, 0) looking at
// the box's centre. Unlit, so the colours are exact.
inline KnownScene BuildKnownScene(World& world) {
  KnownScene scene;
  scene.camera = &world.CreateObject("camera");
  scene.camera->transform().SetPosition({0.0f, 1.5f, 0.0f});
  scene.camera->transform().LookAt({0.0f, 0.5f, 6.0f});
  Camera& camera = scene.camera->AddComponent<Camera>();
  camera.clearColour = kSky;
  camera.farClipPlane = 200.0f;

  scene.ground = &world.CreateObject("ground");
  scene.ground->AddComponent<MeshRenderer>(MakePlane({40.0f, 80.0f}), MakeMaterial(kGroundGreen, Shading::Unlit));

  scene.box = &world.CreateObject("box");
  scene.box->transform().SetPosition({0.0f, 0.5f, 6.0f});
  scene.box->AddComponent<MeshRenderer>(MakeBox(Vec3(1.0f)), MakeMaterial(kBoxRed, Shading::Unlit));
  return scene;
}

// A world drawn offscreen into a picture of the given size (a phone's portrait unless a
// test asks for another). A test that adds to the set-up checks IsSkipped() after SetUp.
class RenderTest : public ::testing::Test {
 protected:
  explicit RenderTest(int width = 180, int height = 320) {
    screen.width = width;
    screen.height = height;
  }

  void SetUp() override {
    ForgetDisplay();
    services.screen = &screen;
    std::string error;
    context = OffscreenContext::Create(&error);
    if (!context) GTEST_SKIP() << "no offscreen EGL context here: " << error;
    world = std::make_unique<World>(services);
    view = std::make_unique<VisibilityStage>(*world);
    world->SetStage(StageSlot::Visibility, view.get());
    renderer = Renderer::Create(*view, screen, RenderOutput::Offscreen, &error);
    ASSERT_TRUE(renderer) << error;
    world->SetStage(StageSlot::Drawing, renderer.get());
  }

  void TearDown() override {
    world.reset();  // components first, then the GL objects while the context is current
    renderer.reset();
    view.reset();
    context.reset();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->RunFrame(kFrameSeconds);
  }

  FrameImage Frame() {
    FrameImage image;
    std::string error;
    EXPECT_TRUE(renderer->ReadFrame(&image, &error)) << error;
    return image;
  }

  Screen screen;
  Services services;
  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<World> world;
  std::unique_ptr<VisibilityStage> view;
  std::unique_ptr<Renderer> renderer;
};

// A pixel's colour, 0..1.
inline Vec4 PixelAt(const FrameImage& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

inline bool Near(Vec4 a, Vec4 b, float tolerance = 0.03f) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

}  // namespace lr::test
