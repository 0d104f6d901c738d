// Drawing cost under the software rasteriser (llvmpipe) at the game's default 1080x1920:
// a 1,000-object scene against a frame that only clears, plus the draw calls it takes; and
// the GL-free visibility reading a headless run pays every frame.
// LR_BENCH_SHOT=path.png writes the scene's last frame as a picture.

#include <benchmark/benchmark.h>

#include "engine/render/gl.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/visibility.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/services.h"
#include "platform/world.h"

namespace lr {
namespace {

// Track-like scenery: three lanes of boxes, cylinders, spheres and capsules ahead of a
// camera behind and above the runner, lit, with fog.
void BuildTrackScene(World& world, int objects) {
  GameObject& eye = world.CreateObject("camera");
  eye.transform().SetPosition({0.0f, 4.0f, -6.0f});
  eye.transform().LookAt({0.0f, 1.0f, 8.0f});
  Camera& camera = eye.AddComponent<Camera>();
  camera.farClipPlane = 150.0f;
  RenderSettings& settings = world.CreateObject("settings").AddComponent<RenderSettings>();
  settings.fog = true;
  if (objects == 0) return;

  world.CreateObject("ground").AddComponent<MeshRenderer>(MakePlane({30.0f, 400.0f}), MakeMaterial({0.5f, 0.45f, 0.4f, 1.0f}));
  const MeshHandle meshes[] = {MakeBox({1.2f, 1.0f, 2.0f}), MakeCylinder(0.3f, 2.0f), MakeSphere(0.4f), MakeCapsule(0.3f, 1.4f)};
  const MaterialHandle materials[] = {MakeMaterial({0.8f, 0.2f, 0.2f, 1.0f}), MakeMaterial({0.2f, 0.6f, 0.9f, 1.0f}),
                                      MakeMaterial({0.95f, 0.8f, 0.1f, 1.0f}), MakeMaterial({0.3f, 0.8f, 0.3f, 1.0f}),
                                      MakeMaterial({0.9f, 0.9f, 0.9f, 1.0f}, Shading::Unlit)};
  for (int i = 0; i < objects - 1; ++i) {
    GameObject& o = world.CreateObject("piece");
    const float lane = static_cast<float>(i % 3 - 1) * 2.5f;
    const float side = static_cast<float>((i / 3) % 3 - 1) * 0.6f;
    o.transform().SetPosition({lane + side, 0.5f + static_cast<float>(i % 2), 2.0f + static_cast<float>(i / 9) * 1.2f});
    o.AddComponent<MeshRenderer>(meshes[i % 4], materials[(i / 4) % 5]);
  }
}

struct Drawn {
  Screen screen;
  Services services;
  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<World> world;
  std::unique_ptr<VisibilityStage> view;
  std::unique_ptr<Renderer> renderer;

  bool Start(int objects, std::string* error, int samples = 1) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    screen.width = 1080;
    screen.height = 1920;
    services.screen = &screen;
    context = OffscreenContext::Create(error);
    if (!context) return false;
    world = std::make_unique<World>(services);
    view = std::make_unique<VisibilityStage>(*world);
    world->SetStage(StageSlot::Visibility, view.get());
    renderer = Renderer::Create(*view, screen, RenderOutput::Offscreen, error, samples);
    if (!renderer) return false;
    world->SetStage(StageSlot::Drawing, renderer.get());
    BuildTrackScene(*world, objects);
    Frame();  // uploads meshes before timing
    return true;
  }
  void Frame() {
    world->RunFrame(1.0f / 60.0f);
    glFinish();  // the GPU's work, not just its queueing
  }
  ~Drawn() {
    world.reset();
    renderer.reset();
    view.reset();
    context.reset();
  }
};

double SecondsPerFrame(Drawn& drawn, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) drawn.Frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_ClearOnlyFrame(benchmark::State& state) {
  Drawn drawn;
  std::string error;
  if (!drawn.Start(0, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) drawn.Frame();
  state.counters["draw_calls"] = drawn.renderer->stats().drawCalls;
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMillisecond);

void BM_SceneFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  std::string error;
  double clearSeconds = 0.0;
  {
    Drawn clearOnly;
    if (!clearOnly.Start(0, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    clearSeconds = SecondsPerFrame(clearOnly, 30);
  }
  Drawn drawn;
  if (!drawn.Start(objects, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    drawn.Frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // LR_BENCH_SHOT=path.png keeps a picture of the frame timed, to look at.
  if (const char* shot = std::getenv("LR_BENCH_SHOT"); shot && *shot && !drawn.renderer->Screenshot(shot, &error))
    state.SkipWithError(error.c_str());
  const RenderStats& stats = drawn.renderer->stats();
  state.counters["vs_clear"] = seconds / static_cast<double>(state.iterations()) / clearSeconds;
  state.counters["clear_ms"] = clearSeconds * 1e3;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["drawn"] = stats.objectsDrawn;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
}
BENCHMARK(BM_SceneFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same scene with multisampled edges: the argument is the samples asked for (1: none,
// the game's --no-antialias; 4: the game's default).
void BM_SceneFrameMultisampled(benchmark::State& state) {
  Drawn drawn;
  std::string error;
  if (!drawn.Start(1000, &error, static_cast<int>(state.range(0)))) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) drawn.Frame();
  if (const char* shot = std::getenv("LR_BENCH_SHOT"); shot && *shot && !drawn.renderer->Screenshot(shot, &error))
    state.SkipWithError(error.c_str());
  state.counters["samples"] = drawn.renderer->samples();
}
BENCHMARK(BM_SceneFrameMultisampled)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// What a headless run pays each frame for the visibility hooks: reading and culling the scene.
void BM_VisibilityReading(benchmark::State& state) {
  Screen screen;
  Services services;
  services.screen = &screen;
  World world(services);
  VisibilityStage view(world);
  world.SetStage(StageSlot::Visibility, &view);
  BuildTrackScene(world, static_cast<int>(state.range(0)));
  for (auto _ : state) world.RunFrame(1.0f / 60.0f);
  state.counters["seen"] = static_cast<double>(view.mainVisible().size());
}
BENCHMARK(BM_VisibilityReading)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lr

BENCHMARK_MAIN();
