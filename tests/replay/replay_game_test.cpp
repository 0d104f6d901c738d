// Recording and replaying on the real game: a bot's session replays to its last check; a
// replay that goes another way stops at the first check that differs, naming the frame; the
// last and best runs are kept in the data folder; a replay never touches a profile.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/replay_play.h"
#include "player/Playermuving.h"
#include "tests/replay/replay_support.h"
#include "tests/support/time_zone.h"

namespace lr::app {
namespace {

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(ReplayGame, ASessionReplaysToItsLastCheck) {
  lr::test::TempDir folder;
  std::unique_ptr<Game> game = test::CrashSession(folder.Path(), 1);
  ASSERT_TRUE(game);
  game->store().SetInt("coin", 4321);  // between frames, as the console writes
  game->RunFrame();
  const Replay replay = game->recorder()->Snapshot(0);
  game.reset();
  ASSERT_GT(replay.checks.size(), 10u);
  ASSERT_FALSE(replay.runs.empty());
  EXPECT_GT(replay.runs.front().end, replay.runs.front().start);

  const test::Played played = test::PlayBack(replay);
  EXPECT_EQ(played.status, 0) << played.output;
  EXPECT_EQ(played.output, "replay: replayed " + std::to_string(replay.frameCount) + " frames; all " +
                               std::to_string(replay.checks.size()) + " state checks matched\n");
}

TEST(ReplayGame, ASessionPlayedByKeysReplaysTheSame) {
  // Return on the title and on the menu start a run: a replay that dropped the keys would
  // stay on the menu, and the runner's check would differ.
  lr::test::TempDir folder;
  std::string error;
  ASSERT_TRUE(test::PastTheFirstRun(folder.Path(), &error)) << error;
  Options options;
  options.headless = true;
  options.dataDir = folder.Path();
  std::unique_ptr<Game> game = Game::Create(options, &error);
  ASSERT_TRUE(game) << error;
  int startedAt = 0;
  for (int frame = 1; frame <= 60 * 30 && (!startedAt || frame < startedAt + 60 * 5); ++frame) {
    if (!startedAt && frame % 60 == 0) game->input().PushKey("Return");
    game->RunFrame();
    if (!startedAt && Playermuving::isplay) startedAt = frame;
  }
  ASSERT_GT(startedAt, 0) << "the keys started a run";
  const Replay replay = game->recorder()->Snapshot(0);
  game.reset();

  const test::Played played = test::PlayBack(replay);
  EXPECT_EQ(played.status, 0) << played.output;
  EXPECT_NE(played.output.find("state checks matched"), std::string::npos) << played.output;
}

TEST(ReplayGame, AReplayThatGoesAnotherWayStopsAtTheFirstCheckThatDiffers) {
  lr::test::TempDir folder;
  std::unique_ptr<Game> game = test::BotSession(folder.Path(), 2, 1, 0.5);
  ASSERT_TRUE(game);
  const Replay recorded = game->recorder()->Snapshot(0);
  game.reset();
  ASSERT_GT(recorded.checks.size(), 8u);

  Replay tampered = recorded;
  tampered.checks[5].coins += 1;
  const test::Played coins = test::PlayBack(tampered);
  EXPECT_EQ(coins.status, 1);
  EXPECT_NE(coins.output.find("replay: frame " + std::to_string(recorded.checks[5].frame) + " "), std::string::npos)
      << coins.output;
  EXPECT_NE(coins.output.find("coins (recorded " + std::to_string(tampered.checks[5].coins) + ", replayed " +
                              std::to_string(recorded.checks[5].coins) + ") differs"),
            std::string::npos)
      << coins.output;

  // Another seed: the road is another, caught by a check.
  Replay otherSeed = recorded;
  otherSeed.seed = 99;
  const test::Played seeded = test::PlayBack(otherSeed);
  EXPECT_EQ(seeded.status, 1) << seeded.output;
  EXPECT_NE(seeded.output.find(" differ"), std::string::npos) << seeded.output;
}

TEST(ReplayGame, TheLastAndTheBestRunAreKeptWhenARunEnds) {
  lr::test::TempDir folder;
  std::unique_ptr<Game> game = test::CrashSession(folder.Path(), 2);
  ASSERT_TRUE(game);
  const std::vector<RunMark> runs = game->recorder()->runs();
  game.reset();
  ASSERT_GE(runs.size(), 2u);
  std::string error;
  const std::optional<Replay> last = DecodeReplay(ReadBytes(folder / kLastRunFile), &error);
  ASSERT_TRUE(last) << error;
  EXPECT_EQ(last->frameCount, runs.back().end);  // the session up to the run's end
  EXPECT_EQ(last->runs.size(), 2u);
  EXPECT_EQ(last->showFrom, runs.back().start - 2 * last->fps);
  const std::optional<Replay> best = DecodeReplay(ReadBytes(folder / kBestRunFile), &error);
  ASSERT_TRUE(best) << error;
  const int bestScore = std::max(runs[0].score, runs[1].score);
  EXPECT_EQ(best->runs.back().score, bestScore);
  EXPECT_EQ(test::PlayFile(folder / kLastRunFile).status, 0);
}

// A game on `folder` taken from the title to the menu: how its best-run button reads.
ClickStatus BestRunButtonOnTheMenu(const std::filesystem::path& folder) {
  Options options;
  options.headless = true;
  options.dataDir = folder;
  std::string error;
  std::unique_ptr<Game> game = Game::Create(options, &error);
  if (!game) {
    ADD_FAILURE() << error;
    return ClickStatus::Missing;
  }
  for (int frame = 0; frame < 60 * 10; ++frame) {
    if (FindClickTarget(game->world(), game->screen(), "play").status == ClickStatus::Ok) break;
    const ClickTarget title = FindClickTarget(game->world(), game->screen(), "Play_Btn");
    if (title.status == ClickStatus::Ok && !game->input().scripted()) game->input().Script(TapTrack(title.centre));
    game->RunFrame();
  }
  EXPECT_EQ(FindClickTarget(game->world(), game->screen(), "play").status, ClickStatus::Ok) << "the menu is open";
  return FindClickTarget(game->world(), game->screen(), "bestrun").status;
}

TEST(ReplayGame, TheMenusBestRunButtonShowsOnlyOnceABestRunIsKept) {
  lr::test::TempDir folder;
  EXPECT_EQ(BestRunButtonOnTheMenu(folder.Path()), ClickStatus::Hidden) << "a new profile has no best run";
  ASSERT_TRUE(test::CrashSession(folder.Path(), 1));
  ASSERT_TRUE(std::filesystem::exists(folder / kBestRunFile));
  EXPECT_EQ(BestRunButtonOnTheMenu(folder.Path()), ClickStatus::Ok);
}

TEST(ReplayGame, ADamagedBestRunIsMovedAsideAndReplaced) {
  lr::test::TempDir folder;
  { std::ofstream(folder / kBestRunFile) << "LRREPLAY but no more"; }
  std::unique_ptr<Game> game = test::CrashSession(folder.Path(), 1);
  ASSERT_TRUE(game);
  game.reset();
  EXPECT_EQ(ReadBytes(folder / (std::string(kBestRunFile) + ".bad")), "LRREPLAY but no more");
  std::string error;
  EXPECT_TRUE(DecodeReplay(ReadBytes(folder / kBestRunFile), &error)) << error;
}

TEST(ReplayGame, AReplayPlaysOnACopyOfTheProfileAndKeepsNothing) {
  // A recorded session that starts from a profile with coins and keys.
  Replay replay;
  {
    lr::test::TempDir recorded;
    std::unique_ptr<Game> game = test::BotSession(recorded.Path(), 4, 1, 0.4);
    ASSERT_TRUE(game);
    replay = game->recorder()->Snapshot(0);
  }
  for (ProfileValue& p : replay.profile)
    if (p.key == "coin") p.value = StoreValue(777);

  // The replay's own game (the first game of this process from here on would be the
  // replay's, so only the store is looked at, not the run).
  lr::test::TempDir folder;
  std::string error;
  test::ReplayingGame replaying = test::ReplayInProcess(replay, folder.Path(), &error);
  ASSERT_TRUE(replaying.game) << error;
  Game& game = *replaying.game;
  EXPECT_EQ(game.store().GetInt("coin"), 777);  // the game reads the recorded values
  for (int i = 0; i < 600 && replaying.player->Step() != ReplayStatus::Damaged; ++i) {}
  EXPECT_EQ(game.engine().store().Get("coin"), std::nullopt);  // the disk store saw nothing
  EXPECT_FALSE(game.recorder());
  EXPECT_FALSE(std::filesystem::exists(folder / kLastRunFile));
}

TEST(ReplayGame, AReplayReadsTheCalendarDayInTheZoneItWasRecordedIn) {
  Replay replay;
  {
    lr::test::ScopedTimeZone recordedIn("LRT10");  // ten hours behind UTC
    lr::test::TempDir folder;
    std::unique_ptr<Game> game = test::BotSession(folder.Path(), 4, 1, 0.05);
    ASSERT_TRUE(game);
    replay = game->recorder()->Snapshot(0);
  }
  ASSERT_EQ(replay.zoneOffset, -36'000);
  std::tm recordedDay{};
  const std::time_t start = static_cast<std::time_t>(replay.startClock - 36'000);
  ASSERT_TRUE(::gmtime_r(&start, &recordedDay));

  // Played back fourteen hours ahead of UTC, where the same moment is another day.
  lr::test::ScopedTimeZone playedIn("LRT-14");
  lr::test::TempDir folder;
  std::string error;
  const test::ReplayingGame replaying = test::ReplayInProcess(replay, folder.Path(), &error);
  ASSERT_TRUE(replaying.game) << error;
  const LocalClock& clock = replaying.game->clock();
  ASSERT_NE(LocalClock().DayOfMonth(clock.Now()), recordedDay.tm_mday) << "the zones are a day apart";
  EXPECT_EQ(clock.DayOfMonth(clock.Now()), recordedDay.tm_mday);
}

}  // namespace
}  // namespace lr::app
