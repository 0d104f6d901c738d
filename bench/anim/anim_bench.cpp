// What animation costs a frame, and what making the game's sounds costs at scene build.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animation_stage.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "platform/world.h"

namespace lr {
namespace {

// A character of 12 parts swinging on a looping run clip, with an event each step.
std::shared_ptr<AnimatorController> RunController(int* steps) {
  // Five keys fall at 0, 0.15, 0.3, 0.45 and 0.6. Even keys hold -30 degrees and odd ones 30, so
  // the last key equals the first and the loop closes without a jump.
  AnimationClip run("run", 0.6f, true);
  for (int p = 0; p < 12; ++p) {
    const std::string path = "body/part" + std::to_string(p);
    for (int k = 0; k <= 4; ++k) {
      const float t = 0.15f * static_cast<float>(k);
      run.AddEulerKey(path, t, Vec3{(k % 2 ? 30.0f : -30.0f), 0.0f, 0.0f});
      run.AddPositionKey(path, t, Vec3{0.0f, 0.1f * static_cast<float>(k % 2), 0.0f});
    }
  }
  // The event keeps the raw pointer, so the counter has to outlive every frame run with this
  // controller.
  run.AddEvent(0.3f, [steps] { ++*steps; });
  auto c = std::make_shared<AnimatorController>("runner");
  c->AddBool("play");
  c->AddBool("jump");
  c->AddState("run", std::move(run));
  c->AddState("jump", AnimationClip("jump", 0.5f));
  c->AddTransition("run", "jump").When("jump").Crossfade(0.1f);
  c->AddTransition("jump", "run").AfterExitTime(1.0f).Crossfade(0.1f);
  return c;
}

// The first argument is the number of characters. The second turns the left hand's weight to 1 or
// 0, with the arm rig and goal set up in both cases, so the pair with 4 characters differs by that
// weight alone.
void BM_AnimateCharacters(benchmark::State& state) {
  Services services;
  World world(services);
  AnimationStage stage(world);
  world.SetStage(StageSlot::Animation, &stage);
  int steps = 0;
  auto controller = RunController(&steps);
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& model = world.CreateObject("model" + std::to_string(i));
    GameObject& body = world.CreateObject("body", &model);
    for (int p = 0; p < 12; ++p)
      world.CreateObject("part" + std::to_string(p), &body).transform().SetLocalPosition(Vec3{0.0f, -0.4f, 0.0f});
    GameObject& fore = world.CreateObject("fore", body.FindChild("part0"));
    fore.transform().SetLocalPosition(Vec3{0.0f, -0.4f, 0.0f});
    world.CreateObject("hand", &fore).transform().SetLocalPosition(Vec3{0.0f, -0.4f, 0.0f});
    Animator& animator = model.AddComponent<Animator>(controller);
    animator.SetArm(Hand::Left, ArmRig{"body/part0", "body/part0/fore", "body/part0/fore/hand"});
    animator.SetHandWeight(Hand::Left, state.range(1) ? 1.0f : 0.0f);
    animator.SetHandGoal(Hand::Left, Vec3{0.3f, -0.5f, 0.3f});
  }
  // The step is fixed whatever the wall clock says, so the 0.6 second clip comes round every 36
  // frames.
  for (auto _ : state) world.RunFrame(1.0f / 60.0f);
  // Counting characters rather than frames lets the 4 and 64 character rates be compared directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_AnimateCharacters)->Args({4, 0})->Args({4, 1})->Args({64, 0});

// Notes start a quarter apart, the last at 15.75, and with a length of 0.2 it ends at 15.95,
// inside the 16 passed to SynthNotes.
void BM_SynthMusicLoop(benchmark::State& state) {
  ToneSpec voice;
  voice.waveform = Waveform::Square;
  voice.volume = 0.2f;
  std::vector<Note> notes;
  for (int i = 0; i < 64; ++i) notes.push_back(Note{NoteFrequency(i % 12), 0.25f * static_cast<float>(i), 0.2f});
  for (auto _ : state) benchmark::DoNotOptimize(SynthNotes(notes, voice, 16.0f));
}
BENCHMARK(BM_SynthMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lr

BENCHMARK_MAIN();
