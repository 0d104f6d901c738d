// lr_replay_bench FILE: plays a replay back headless and times each frame as the replay plays
// it (the recorded inputs handed in, Game::RunFrame, the state check when one is due), to set
// beside lr_game_bench's Game::RunFrame of the played game (which records as it plays).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/game.h"
#include "app/replay_play.h"
#include "app/replay_run.h"
#include <stdlib.h>

#include <filesystem>

// Reads the replay, builds a headless game on a temporary data folder, then steps a player
// attached during the game's creation until it stops reporting Playing. Step times become a mean,
// percentiles and a speed against real time. Exit code 2 means bad usage or an unreadable replay.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lr_replay_bench FILE\n");
    return 2;
  }
  std::string error;
  std::optional<lr::app::Replay> replay = lr::app::ReadReplayFile(argv[1], &error);
  if (!replay) {
    std::fprintf(stderr, "lr_replay_bench: %s\n", error.c_str());
    return 2;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "lanerush-bench-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so the folder path is copied from
  // pattern only afterwards.
  if (!::mkdtemp(pattern.data())) return 1;
  const std::filesystem::path folder = pattern;
  lr::app::Options shown;
  shown.headless = true;
  std::unique_ptr<lr::app::ReplayPlayer> player;
  // The callback moves the replay into the player, so later code reads it through
  // player->replay().
  std::unique_ptr<lr::app::Game> game = lr::app::Game::Create(
      lr::app::ReplayGameOptions(*replay, shown, folder), &error,
      [&](lr::app::Game& g) { player = std::make_unique<lr::app::ReplayPlayer>(g, std::move(*replay)); }, false);
  if (!game) {
    std::fprintf(stderr, "lr_replay_bench: %s\n", error.c_str());
    return 1;
  }
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(player->replay().frameCount));
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (;;) {
    const auto before = Clock::now();
    // The step that ends playback breaks out before its time is stored, yet it still counts
    // towards wall.
    if (player->Step() != lr::app::ReplayStatus::Playing) break;
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%s\n", player->message().c_str());
  // Without a frame, the mean would divide by zero and size() - 1 below would wrap round.
  if (micros.empty()) return 1;
  double sum = 0.0;
  for (double m : micros) sum += m;
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  // The index is truncated, not interpolated: with 1000 frames, p99 takes 0.99 * 999 = 989.01, so
  // sorted[989].
  const auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
  const double gameSeconds = static_cast<double>(micros.size()) / player->replay().fps;
  std::printf("replayed frame, us: mean %.1f, p50 %.1f, p99 %.1f over %zu frames\n", sum / static_cast<double>(micros.size()),
              at(0.5), at(0.99), micros.size());
  std::printf("frames per wall second %.0f; %.0fx real time\n", static_cast<double>(micros.size()) / wall, gameSeconds / wall);
  game.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return player->status() == lr::app::ReplayStatus::Finished ? 0 : 1;
}
