#pragma once
// Replays on the real game: a bot's session recorded in this process, played back by the
// program (`lanerush --replay`), which starts as fresh as a player's game does.

#include <memory>
#include <string>

#include "app/bot.h"
#include "app/game.h"
#include "app/replay_play.h"
#include "app/replay_record.h"
#include "app/replay_run.h"
#include "engine/store/sqlite_store.h"
#include "engine/ui/ui_query.h"
#include "tests/store/temp_dir.h"
#include "tests/support/command_output.h"

namespace lr::app::test {

// The program's exit status and its standard output: one line.
using Played = lr::test::CommandRun;

inline Played PlayFile(const std::filesystem::path& file) {
  return lr::test::RunCommand(std::string(LANERUSH_BINARY) + " --replay '" + file.string() + "' --headless 2>/dev/null");
}

inline Played PlayBack(const Replay& replay) {
  lr::test::TempDir folder;
  std::string error;
  if (!WriteReplayFile(folder / "played.lrr", replay, &error)) return {-1, error};
  return PlayFile(folder / "played.lrr");
}

// A game in `folder` where the bot plays `runs` runs (at most `minutes` of game time).
inline std::unique_ptr<Game> BotSession(const std::filesystem::path& folder, std::uint64_t seed, int runs,
                                        double minutes) {
  Options options;
  options.headless = true;
  options.dataDir = folder;
  options.seed = seed;
  std::string error;
  std::unique_ptr<Game> game = Game::Create(options, &error);
  if (!game) return nullptr;
  Bot bot(*game, {.runs = runs, .minutes = minutes});
  while (!bot.finished()) {
    bot.BeforeFrame();
    game->RunFrame();
  }
  return game;
}

// A profile in `folder` past the device's first run, whose hints hold the game until their
// swipes; false with *error when the profile cannot be opened.
inline bool PastTheFirstRun(const std::filesystem::path& folder, std::string* error) {
  std::filesystem::create_directories(folder);
  std::unique_ptr<SqliteStore> profile = SqliteStore::Open(folder / "profile.sqlite", error);
  if (!profile) return false;
  profile->SetInt("hd", 1);
  return true;
}

// A game in `folder` where each run goes straight into the first obstacle and the offer runs
// out: short runs to the end screens, `runs` of them, then a few frames more.
inline std::unique_ptr<Game> CrashSession(const std::filesystem::path& folder, int runs) {
  std::string error;
  if (!PastTheFirstRun(folder, &error)) return nullptr;
  Options options;
  options.headless = true;
  options.dataDir = folder;
  std::unique_ptr<Game> game = Game::Create(options, &error);
  if (!game) return nullptr;
  const auto ended = [&] {
    int n = 0;
    for (const RunMark& m : game->recorder()->runs()) n += m.end > 0;
    return n;
  };
  for (int frame = 0; frame < 60 * 60 * 5 && ended() < runs; ++frame) {
    if (!game->input().scripted())
      for (const char* button : {"Play_Btn", "play", "playAgain", "tabtabcontinued", "tabtoclosebox"}) {
        const ClickTarget target = FindClickTarget(game->world(), game->screen(), button);
        if (target.status == ClickStatus::Ok) {
          game->input().Script(TapTrack(target.centre));
          break;
        }
      }
    game->RunFrame();
  }
  for (int i = 0; i < 30; ++i) game->RunFrame();
  return game;
}

// A game that plays `replay` back in this process, headless, on a data folder of its own, with
// the player that steps it; no game when it cannot start (*error says why). The player
// outlives the game, as in the program: it holds the profile copy the game reads.
struct ReplayingGame {
  std::unique_ptr<ReplayPlayer> player;
  std::unique_ptr<Game> game;
};

inline ReplayingGame ReplayInProcess(const Replay& replay, const std::filesystem::path& folder, std::string* error) {
  Options shown;
  shown.headless = true;
  ReplayingGame replaying;
  replaying.game = Game::Create(
      ReplayGameOptions(replay, shown, folder), error,
      [&](Game& g) { replaying.player = std::make_unique<ReplayPlayer>(g, replay); }, false);
  return replaying;
}

}  // namespace lr::app::test
