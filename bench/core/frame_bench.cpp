// One frame of the scene host with a scene the size of a run: 2,000 objects, 500 of them
// with frame and physics-step hooks, 300 timed sequences alive. Also counts the heap
// allocations a steady-state frame makes (there should be none).

#include <benchmark/benchmark.h>

#include "bench/support/allocation_count.h"
#include "platform/object.h"
#include "platform/services.h"
#include "platform/world.h"

namespace {

using namespace lr;

// Stands for a game component that moves its object a little every frame and step.
class Mover : public Component {
 public:
  void OnFrame() override { transform().Translate({0.0f, 0.0f, time().deltaTime}, Space::World); }
  void OnPhysicsStep() override { speed_ += 0.001f; }

 private:
  float speed_ = 0.0f;
};

class Waiter : public Component {
 public:
  explicit Waiter(int kind) : kind_(kind) {}
  void OnStart() override { StartSequence(Loop()); }

 private:
  Sequence Loop() {
    for (;;) {
      if (kind_ == 0) co_await wait_seconds(0.25f);
      else if (kind_ == 1) co_await next_frame();
      else co_await next_physics_step();
      ++rounds_;
    }
  }
  int kind_;
  long long rounds_ = 0;
};

struct Scene {
  Services services;
  World world{services};

  Scene() {
    world.RegisterScene("bench", [](World& w) {
      int made = 0;
      for (int group = 0; group < 100; ++group) {
        GameObject& root = w.CreateObject("group");
        root.transform().SetPosition({0.0f, 0.0f, group * 10.0f});
        ++made;
        for (int i = 0; i < 19; ++i, ++made) {
          GameObject& child = w.CreateObject("part", &root);
          child.transform().SetLocalPosition({(i % 3 - 1) * 2.5f, 0.0f, static_cast<float>(i)});
          if (made % 4 == 0) child.AddComponent<Mover>();
          if (made % 20 == 1 && made < 6000) {
            for (int k = 0; k < 3; ++k) child.AddComponent<Waiter>(k);
          }
        }
      }
    });
    world.LoadNow("bench");
  }
};

void BM_SceneHostFrame(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 120; ++i) scene.world.RunFrame(1.0f / 60.0f);  // past the starts and first growth
  const long long allocationsBefore = lr::bench::HeapAllocations();
  long long frames = 0;
  for (auto _ : state) {
    scene.world.RunFrame(1.0f / 60.0f);
    ++frames;
  }
  const long long allocations = lr::bench::HeapAllocations() - allocationsBefore;
  state.counters["objects"] = static_cast<double>(scene.world.objectCount());
  state.counters["sequences"] = static_cast<double>(scene.world.liveSequenceCount());
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(std::max(1LL, frames));
}
BENCHMARK(BM_SceneHostFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  Services services;
  World world{services};
  world.RegisterScene("empty", [](World&) {});
  world.LoadNow("empty");
  for (auto _ : state) world.RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
