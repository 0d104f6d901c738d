// A real window on SDL's offscreen video driver (no display needed): its GL ES context
// draws through the renderer's window output and swaps.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/window/window.h"
#include "tests/render/render_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace lr::test {
namespace {

TEST(WindowRenderTest, TheWindowsContextDrawsTheSceneAndSwaps) {
#if defined(__SANITIZE_ADDRESS__)
  // SDL unloads the GL driver when the window closes, and the driver's own allocations then
  // read as leaks: they are not ours (the offscreen tests check the renderer's).
  __lsan::ScopedDisabler driverAllocations;
#endif
  ForgetDisplay();
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  WindowOptions options;
  options.width = 90;
  options.height = 160;
  options.vsync = false;
  std::unique_ptr<Window> window = Window::Create(options, &error);
  unsetenv("SDL_VIDEODRIVER");
  if (!window) GTEST_SKIP() << "SDL's offscreen driver has no GL ES context here: " << error;

  Screen screen;
  Input input;
  Services services;
  services.screen = &screen;
  services.input = &input;
  {
    World world(services);
    window->Attach(world, input, screen);
    EXPECT_EQ(screen.width, window->pixelWidth());
    EXPECT_EQ(screen.height, window->pixelHeight());
    ASSERT_GT(screen.width, 0);
    VisibilityStage view(world);
    world.SetStage(StageSlot::Visibility, &view);
    std::unique_ptr<Renderer> renderer = Renderer::Create(view, screen, RenderOutput::Window, &error);
    ASSERT_TRUE(renderer) << error;
    world.SetStage(StageSlot::Drawing, renderer.get());
    BuildKnownScene(world);
    for (int i = 0; i < 3 && window->PumpEvents(); ++i) {
      world.RunFrame(kFrameSeconds);
      window->SwapBuffers();
    }
    FrameImage image;
    ASSERT_TRUE(renderer->ReadFrame(&image, &error)) << error;
    EXPECT_TRUE(Near(PixelAt(image, image.width / 2, image.height / 2), kBoxRed));
    EXPECT_TRUE(Near(PixelAt(image, image.width / 2, image.height - 2), kSky));
    world.SetStage(StageSlot::Drawing, nullptr);
    renderer.reset();  // while the window's context is still there
  }
}

}  // namespace
}  // namespace lr::test
