// The game's title-screen frame, headless, with and without connection checks waiting on a slow
// server (a local one that answers only after a minute): the fetches run on the probe's
// worker thread, so the frame should cost the same either way.
//
//   build/dev/bench/services/lr_probe_bench --benchmark_repetitions=3

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/services/curl_probe.h"
#include "tests/support/http_server.h"

namespace {

using lr::app::Game;

// One game on its title screen for every benchmark of the run.
Game& TitleGame() {
  static std::unique_ptr<Game> game = [] {
    setenv("ALSOFT_DRIVERS", "null", 0);
    char folder[] = "/tmp/lr_probe_bench_XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    lr::app::Options options;
    options.headless = true;
    options.dataDir = std::filesystem::path(folder);
    std::string error;
    std::unique_ptr<Game> made = Game::Create(options, &error);
    if (!made) {
      std::fprintf(stderr, "lr_probe_bench: %s\n", error.c_str());
      std::abort();
    }
    for (int i = 0; i < 60 * 6; ++i) made->RunFrame();  // past the loading bar, on the title
    return made;
  }();
  return *game;
}

void TitleFrame(benchmark::State& state) {
  Game& game = TitleGame();
  for (auto _ : state) game.RunFrame();
}

void TitleFrameWhileChecksWait(benchmark::State& state) {
  Game& game = TitleGame();
  lr::test::HttpServer server(60.0);
  lr::CurlProbe probe(server.Url("/slow"), {.connectMs = 5000, .totalMs = 120000, .maxRedirects = 3});
  lr::FrameStage* own = game.world().stage(lr::StageSlot::Network);
  game.world().SetStage(lr::StageSlot::Network, &probe);
  std::vector<std::shared_ptr<const lr::ProbeOutcome>> waiting;
  for (int i = 0; i < state.range(0); ++i) waiting.push_back(probe.Fetch());
  for (auto _ : state) game.RunFrame();
  int ended = 0;
  for (const auto& outcome : waiting) ended += outcome->ended ? 1 : 0;
  state.counters["checks_waiting"] = probe.waiting();
  state.counters["checks_ended"] = ended;  // 0: every check waited through the whole run
  game.world().SetStage(lr::StageSlot::Network, own);
}

BENCHMARK(TitleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(TitleFrameWhileChecksWait)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
