// A real window on SDL's offscreen video driver (no display needed): its GL ES context
// draws through the renderer's window output, straight into the window's own framebuffer,
// with one sample a pixel and with four (the window's own samples, or the renderer's resolved
// into a window without, that resolve also made ready on a worker holding the window's
// context while the scene is built); a frame read afterwards is drawn again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "engine/render/gl.h"
#include "engine/window/window.h"
#include "tests/render/render_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace lr::test {
namespace {

// The window's framebuffer as it stands before the swap, its samples resolved (into a
// picture of the window's own format: a resolve cannot change it).
FrameImage WindowPixels(int width, int height) {
  GLint alphaBits = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
  GLuint target = 0, colour = 0;
  glGenFramebuffers(1, &target);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width, height);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  FrameImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &colour);
  glDeleteFramebuffers(1, &target);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "reading the window's framebuffer";
  return image;
}

std::set<int> RedLevelsAlongTheMiddleRow(const FrameImage& image) {
  std::set<int> levels;
  for (int x = 0; x < image.width; ++x) levels.insert(image.At(x, image.height / 2)[0]);
  return levels;
}

TEST(WindowRenderTest, TheSceneIsDrawnIntoTheWindowsOwnFramebufferAndSwapped) {
#if defined(__SANITIZE_ADDRESS__)
  // SDL unloads the GL driver when the window closes, and the driver's own allocations then
  // read as leaks: they are not ours (the offscreen tests check the renderer's).
  __lsan::ScopedDisabler driverAllocations;
#endif
  struct Case {
    int windowSamples, rendererSamples;
    bool preparedBeside = false;  // the resolve made ready on a worker first
  };
  std::size_t hardEdge = 0;
  FrameImage resolvedFirst;  // the first frame of the renderer's samples resolved into the window
  for (const Case c : {Case{1, 1}, Case{4, 4}, Case{1, 4}, Case{1, 4, true}}) {
    SCOPED_TRACE(testing::Message() << "window " << c.windowSamples << ", renderer " << c.rendererSamples
                                    << (c.preparedBeside ? ", prepared on a worker" : ""));
    ForgetDisplay();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    WindowOptions options;
    options.width = 90;
    options.height = 160;
    options.vsync = false;
    options.samples = c.windowSamples;
    std::unique_ptr<Window> window = Window::Create(options, &error);
    unsetenv("SDL_VIDEODRIVER");
    if (!window) GTEST_SKIP() << "SDL's offscreen driver has no GL ES context here: " << error;

    Screen screen;
    Input input;
    Services services;
    services.screen = &screen;
    services.input = &input;
    World world(services);
    window->Attach(world, input, screen);
    EXPECT_EQ(screen.width, window->pixelWidth());
    EXPECT_EQ(screen.height, window->pixelHeight());
    ASSERT_GT(screen.width, 0);
    VisibilityStage view(world);
    world.SetStage(StageSlot::Visibility, &view);
    std::unique_ptr<Renderer> renderer = Renderer::Create(view, screen, RenderOutput::Window, &error, c.rendererSamples);
    ASSERT_TRUE(renderer) << error;
    world.SetStage(StageSlot::Drawing, renderer.get());
    Window* const w = window.get();
    if (c.preparedBeside) {  // this thread makes no GL call until the first frame takes the context back
#if defined(__SANITIZE_ADDRESS__)
      // The driver's own state for the worker thread (as for this one above) is not ours.
      const std::thread::id here = std::this_thread::get_id();
      renderer->PrepareWindowBeside(
          [w, here] {
            if (std::this_thread::get_id() != here) __lsan_disable();
            return w->MakeCurrent();
          },
          [w, here] {
            w->ReleaseCurrent();
            if (std::this_thread::get_id() != here) __lsan_enable();
          });
#else
      renderer->PrepareWindowBeside([w] { return w->MakeCurrent(); }, [w] { w->ReleaseCurrent(); });
#endif
    }
    const KnownScene scene = BuildKnownScene(world);
    scene.box->transform().SetEulerAngles({0.0f, 0.0f, 20.0f});  // slanted sides
    FrameImage shown;
    for (int i = 0; i < 3 && window->PumpEvents(); ++i) {
      world.RunFrame(kFrameSeconds);
      shown = WindowPixels(screen.width, screen.height);
      window->SwapBuffers();
      if (i > 0 || c.windowSamples != 1 || c.rendererSamples != 4) continue;
      if (!c.preparedBeside)
        resolvedFirst = shown;
      else
        EXPECT_TRUE(shown.rgba == resolvedFirst.rgba) << "the first frame is the one drawn without the worker";
    }
    EXPECT_TRUE(Near(PixelAt(shown, shown.width / 2, shown.height / 2), kBoxRed));
    EXPECT_TRUE(Near(PixelAt(shown, shown.width / 2, shown.height - 2), kSky));
    if (c.rendererSamples == 1) {
      EXPECT_EQ(renderer->samples(), 1);
      hardEdge = RedLevelsAlongTheMiddleRow(shown).size();
    } else if (renderer->samples() > 1) {
      EXPECT_GT(RedLevelsAlongTheMiddleRow(shown).size(), hardEdge) << "the samples soften the edges";
    }

    FrameImage read;
    ASSERT_TRUE(renderer->ReadFrame(&read, &error)) << error;
    EXPECT_TRUE(Near(PixelAt(read, read.width / 2, read.height / 2), kBoxRed));
    EXPECT_TRUE(Near(PixelAt(read, read.width / 2, read.height - 2), kSky));
    world.SetStage(StageSlot::Drawing, nullptr);
    renderer.reset();  // while the window's context is still there
  }
}

}  // namespace
}  // namespace lr::test
