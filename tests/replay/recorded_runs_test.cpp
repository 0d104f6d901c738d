// The recorded runs in tests/replay/runs replay exactly: every state check of each matches.
// When one fails, the game's behaviour changed at the frame it names; if that was meant,
// tools/record-replays records them again. The runs made for a moment of play (a mystery
// box, a board broken in a crash, a flight) are watched as they replay: each shows it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/replay_play.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"
#include "tests/replay/replay_support.h"

namespace lr::app {
namespace {

std::filesystem::path RunsFolder() { return LR_RECORDED_RUNS; }

std::vector<std::filesystem::path> RecordedRuns() {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(RunsFolder(), ec))
    if (entry.path().extension() == ".lrr") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class RecordedRun : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(RecordedRun, ReplaysWithEveryCheckMatching) {
  const test::Played played = test::PlayFile(GetParam());
  EXPECT_EQ(played.status, 0) << GetParam().filename() << ": " << played.output
                              << "(tools/record-replays records them again when that change was meant)";
  EXPECT_NE(played.output.find("state checks matched"), std::string::npos) << played.output;
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordedRun, ::testing::ValuesIn(RecordedRuns()),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& info) {
                           std::string name = info.param.stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// What a replay shows, read from the game after each frame it plays.
struct Seen {
  bool boxOpened = false;     // a mystery box on screen paid its prize
  bool boardCrashed = false;  // a crash broke the board under her and she ran on
  bool flew = false;          // a flight high over the road
  std::int64_t boardFrom = -1, boardEnded = -1;

  void Look(std::int64_t frame, int fps) {
    const UImanager* flow = UImanager::uimanager.get();
    boxOpened = boxOpened || (flow && flow->boxpaid);
    const Playermuving* runner = Playermuving::player.get();
    flew = flew || ((Manageritem::baycoin || Manageritem::baylongcoin) && runner && runner->transform().position().y > 6.0f);
    if (Manageritem::van && boardFrom < 0) boardFrom = frame;
    if (!Manageritem::van && boardFrom >= 0) {
      if (frame - boardFrom < 3 * fps) boardEnded = frame;  // well before its time ran out
      boardFrom = -1;
    }
    if (boardEnded >= 0 && frame == boardEnded + fps) {
      // A second on, she still runs, with no revive offer.
      const bool offer = flow && flow->panelseleckey && flow->panelseleckey->activeInHierarchy();
      boardCrashed = boardCrashed || (Playermuving::isplay && !offer);
      boardEnded = -1;
    }
  }
};

struct Moment {
  const char* run;
  const char* what;
  bool Seen::*seen;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.run << ": " << m.what; }

class RecordedMoment : public ::testing::TestWithParam<Moment> {};

// Each case runs in a process of its own (ctest), where the replay's game is the first: it
// starts as the program's does.
TEST_P(RecordedMoment, ShowsWhatItWasRecordedFor) {
  const Moment& m = GetParam();
  std::ifstream in(RunsFolder() / m.run, std::ios::binary);
  ASSERT_TRUE(in) << m.run;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  std::optional<Replay> replay = DecodeReplay(bytes.str(), &error);
  ASSERT_TRUE(replay) << error;
  const int fps = replay->fps;
  lr::test::TempDir folder;
  const test::ReplayingGame replaying = test::ReplayInProcess(*replay, folder.Path(), &error);
  ASSERT_TRUE(replaying.game) << error;
  ReplayPlayer& player = *replaying.player;
  Seen seen;
  while (player.Step() == ReplayStatus::Playing) seen.Look(player.frame(), fps);
  EXPECT_EQ(player.status(), ReplayStatus::Finished) << m.run;
  EXPECT_TRUE(seen.*m.seen) << m.run << " does not show " << m.what;
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordedMoment,
                         ::testing::Values(Moment{"console-box.lrr", "a mystery box opened", &Seen::boxOpened},
                                           Moment{"console-board-crash.lrr", "a board broken in a crash", &Seen::boardCrashed},
                                           Moment{"console-flight.lrr", "a flight", &Seen::flew}),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                           std::string name = std::filesystem::path(info.param.run).stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// A wrong folder would leave the suite above empty and passing.
TEST(RecordedRuns, AreFound) { EXPECT_FALSE(RecordedRuns().empty()) << RunsFolder(); }

}  // namespace
}  // namespace lr::app
