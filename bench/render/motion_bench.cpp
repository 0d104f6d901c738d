// lr_motion_bench: how evenly the picture moves in a steady run. The bot plays headless at a
// given frame rate; once a run has gone on for a while, each frame's screen-space step is
// taken twice from the main camera: of the runner, and of a point of the road ahead of her
// (the world passing by), over the frames she runs straight on. "physics" projects the physics state, as the picture was drawn
// before drawing between steps; "drawn" projects the drawn transforms the renderer uses.
//
//   lr_motion_bench [--fps N] [--seed N] [--frames N] [--after SECONDS]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/bot.h"
#include "app/game.h"
#include "engine/core/drawn_pose.h"
#include "engine/render/scene_view.h"
#include "platform/camera.h"
#include "player/Playermuving.h"

namespace {

using lr::Mat4;
using lr::Vec2;
using lr::Vec3;
using lr::Vec4;

struct BenchOptions {
  int fps = 60;
  std::uint64_t seed = 1;
  int frames = 1200;
  double after = 20.0;  // game seconds into a run before measuring
};

bool ParseArgs(int argc, char** argv, BenchOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--fps" && hasValue) o.fps = std::atoi(argv[++i]);
    else if (arg == "--seed" && hasValue) o.seed = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--frames" && hasValue) o.frames = std::atoi(argv[++i]);
    else if (arg == "--after" && hasValue) o.after = std::atof(argv[++i]);
    else return false;
  }
  return o.fps > 0 && o.frames > 1 && o.after >= 0.0;
}

// A view to project with: the physics state's or the drawn one.
struct View {
  Mat4 viewProjection{1.0f};
  Vec2 size{1.0f};
  Vec2 Project(Vec3 world) const {
    const Vec4 clip = viewProjection * Vec4(world, 1.0f);
    return (Vec2(clip) / clip.w * 0.5f + 0.5f) * size;
  }
};

View ViewOf(const lr::Camera& camera, Vec2 size, bool drawn) {
  const float aspect = size.x / size.y;
  const lr::ViewVolume v = drawn ? lr::MakeViewVolume(camera, aspect, lr::DrawnLocalToWorld(camera.gameObject()))
                                 : lr::MakeViewVolume(camera, aspect);
  return {v.projection * v.view, size};
}

struct Sample {
  Vec2 runner, road;      // this frame's screen points
  Vec2 roadBefore;        // the same road point in the frame before
};

struct Steps {
  std::vector<double> runner, road;
};

void Summarise(const char* what, std::vector<double> steps) {
  if (steps.empty()) return;
  double sum = 0.0, squares = 0.0;
  int still = 0;
  for (const double s : steps) {
    sum += s;
    squares += s * s;
    if (s < 0.05) ++still;
  }
  const double n = static_cast<double>(steps.size());
  const double mean = sum / n;
  const double deviation = std::sqrt(std::max(0.0, squares / n - mean * mean));
  std::sort(steps.begin(), steps.end());
  std::printf("  %-16s mean %7.2f px  min %7.2f  max %7.2f  deviation %6.2f (%5.1f%% of the mean)  frames without a step %5.1f%%\n",
              what, mean, steps.front(), steps.back(), deviation, mean > 0.0 ? 100.0 * deviation / mean : 0.0,
              100.0 * still / n);
}

}  // namespace

int main(int argc, char** argv) {
  BenchOptions bench;
  if (!ParseArgs(argc, argv, bench)) {
    std::fputs("usage: lr_motion_bench [--fps N] [--seed N] [--frames N] [--after SECONDS]\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("lr_motion_bench_" + std::to_string(::getpid()));
  lr::app::Options options;
  options.headless = true;
  options.bot = true;
  options.fps = bench.fps;
  options.seed = bench.seed;
  options.dataDir = folder;
  std::string error;
  std::unique_ptr<lr::app::Game> game = lr::app::Game::Create(options, &error);
  if (!game) {
    std::fprintf(stderr, "lr_motion_bench: %s\n", error.c_str());
    return 1;
  }
  lr::app::Bot bot(*game, lr::app::BotOptions{.runs = 1, .minutes = 0.0});
  const Vec2 size(static_cast<float>(game->screen().width), static_cast<float>(game->screen().height));

  // Into a run, far enough for its speed to settle.
  double runStart = -1.0;
  for (long long i = 0; i < 600LL * bench.fps && !bot.finished(); ++i) {
    bot.BeforeFrame();
    game->RunFrame();
    const double now = game->world().time().time;
    if (runStart < 0.0 && bot.playing() && lr::Playermuving::isplay) runStart = now;
    if (runStart >= 0.0 && now - runStart >= bench.after) break;
  }
  if (runStart < 0.0) {
    std::fputs("lr_motion_bench: no run started\n", stderr);
    return 1;
  }

  Steps physics, drawn;
  Vec2 lastRunner[2]{};
  bool first = true;
  int measured = 0;
  int lastAdvance = -1000;
  int kept = 0;
  for (; kept < bench.frames && measured < 20 * bench.frames && !bot.finished() && bot.playing(); ++measured) {
    const lr::Playermuving* runner = lr::Playermuving::player.get();
    lr::Camera* camera = lr::FindMainCamera(game->world());
    if (!runner || !camera) break;
    // A road point ahead of the runner, fixed in the world over this frame and the next.
    const Vec3 road = runner->transform().position() + Vec3(1.0f, -1.0f, 15.0f);
    const Vec3 from = runner->transform().position();
    const View before[2] = {ViewOf(*camera, size, false), ViewOf(*camera, size, true)};
    bot.BeforeFrame();
    game->RunFrame();
    camera = lr::FindMainCamera(game->world());
    runner = lr::Playermuving::player.get();
    if (!runner || !camera) break;
    // Steady running only: no lane change, jump, roll or fall in this frame or the last.
    // Running at all: a frame without a step is part of what is measured, a pause (a crash,
    // the revive offer) is not: the physics advanced her within the last few frames.
    const Vec3 to = runner->transform().position();
    if (to.z > from.z) lastAdvance = measured;
    const bool running = game->world().time().timeScale > 0.0f && measured - lastAdvance <= 1 + bench.fps / 50;
    const bool steady = running && std::abs(to.x - from.x) < 1e-3f && std::abs(to.y - from.y) < 1e-3f;
    if (!steady) {
      first = true;
      continue;
    }
    for (int d = 0; d < 2; ++d) {
      const View after = ViewOf(*camera, size, d == 1);
      const Vec3 at = d == 1 ? Vec3(lr::DrawnLocalToWorld(runner->gameObject())[3]) : runner->transform().position();
      const Vec2 runnerOnScreen = after.Project(at);
      Steps& steps = d == 1 ? drawn : physics;
      if (!first) steps.runner.push_back(glm::distance(runnerOnScreen, lastRunner[d]));
      steps.road.push_back(glm::distance(after.Project(road), before[d].Project(road)));
      lastRunner[d] = runnerOnScreen;
    }
    first = false;
    ++kept;
  }
  std::printf("lr_motion_bench: %d fps, seed %llu, %d steady frames of %d from %.0f s into a run, screen %gx%g\n",
              bench.fps, static_cast<unsigned long long>(bench.seed), kept, measured, bench.after, size.x, size.y);
  std::puts(" physics state (the picture before drawing between steps):");
  Summarise("runner", physics.runner);
  Summarise("road ahead", physics.road);
  std::puts(" drawn:");
  Summarise("runner", drawn.runner);
  Summarise("road ahead", drawn.road);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
