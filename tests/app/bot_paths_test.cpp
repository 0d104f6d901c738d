// The bot's height tables against the real runner: the jump it plans with is the jump the
// runner's body makes, step by step, on the real physics world.

#include <gtest/gtest.h>

#include "app/bot_paths.h"
#include "tests/player/runner_world.h"

namespace lr::app {
namespace {

class BotPaths : public test::RunnerWorld {
 protected:
  void TearDown() override { Manageritem::giay = false; }

  // The runner's height above its start and its way forward after each physics step of a jump,
  // to its landing (or `steps` steps).
  struct Flight {
    std::vector<float> rise, forward;
  };
  Flight JumpOnce(int steps) {
    const Vec3 start = at();
    runner().Jump();
    Flight f;
    for (int n = 1; n <= steps; ++n) {
      Steps(1);
      f.rise.push_back(at().y - start.y);
      f.forward.push_back(at().z - start.z);
      if (n > 3 && at().y <= start.y + 0.05f) break;
    }
    return f;
  }
};

TEST_F(BotPaths, TheJumpTablesAreTheRunnersOwnJumps) {
  struct Case {
    const char* what;
    bool sneakers;
    HeightTrack::Motion motion;
  };
  const Case cases[] = {
      {"a jump", false, {15.0f, -40.0f, test::kPhysicsStep}},
      // Its top is seven above the scene's base, here 0: from the road at 0.8, 6.2 up.
      {"a super-sneakers jump", true, {27.0f, -15.0f, test::kPhysicsStep, -1.0f, 7.0f - 0.8f, -9.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRun();
    Manageritem::giay = c.sneakers;
    runner().tranformlimzcheckjump = 0.0f;
    const HeightTrack table(c.motion);
    const Flight real = JumpOnce(200);
    ASSERT_GT(real.rise.size(), 10u);
    EXPECT_LE(real.rise.back(), 0.05f) << "landed";
    for (std::size_t n = 0; n < real.rise.size(); ++n) {
      SCOPED_TRACE(n + 1);
      EXPECT_NEAR(real.rise[n], table.HeightAfter(static_cast<int>(n) + 1), 0.02f);
      // The jump's start puts the runner 0.2 on; then it runs at its speed.
      EXPECT_NEAR(real.forward[n], 0.2f + 15.0f * test::kPhysicsStep * static_cast<float>(n + 1), 1e-3f);
    }
    Manageritem::giay = false;
  }
}

TEST(BotCellPath, CellsReadTheTableAtTheRunnersSpeedAndLandWhereItComesDown) {
  const HeightTrack jump({15.0f, -40.0f, 0.02f});
  CellPath path;
  path.Sample(jump, 0.5f / 16.0f);  // half-unit cells at 16 units a second
  EXPECT_EQ(path.rise[0], 0.0f);
  EXPECT_NEAR(path.rise[16], jump.HeightAt(0.5f), 1e-5f);
  // Up for 0.375 s (12 cells), down after: the landing on the road is the first cell back on it.
  EXPECT_FALSE(path.falling[10]);
  EXPECT_TRUE(path.falling[14]);
  const int land = path.LandingOn(0.8f, 0.8f, 1);
  EXPECT_LE(path.rise[static_cast<std::size_t>(land)], 0.05f);
  EXPECT_GT(path.rise[static_cast<std::size_t>(land - 1)], 0.05f);
  EXPECT_NEAR(land, 0.75f * 16.0f / 0.5f, 1.0f);
  EXPECT_LT(path.LandingOn(0.8f, 4.1f - 0.8f + 0.8f, 1), land) << "onto a roof, sooner";
  EXPECT_EQ(path.LandingOn(0.8f, 0.8f, land + 5), land + 5) << "from a later cell on: at once";
}

// The planner tells whether a flight is down by a cell from that cell alone: each move's
// heights rise, then only fall.
TEST(BotCellPath, DownByAnswersAsTheLandingsSearchDoesAndHeightsRiseThenFall) {
  // The planner's moves: jumps plain and aside (the lane change's end stops the body), a fall
  // off a roof, super-sneakers jumps from the road and from a roof; slow and fast running.
  struct Move {
    const char* what;
    HeightTrack::Motion motion;
  };
  const Move moves[] = {
      {"jump", {15.0f, -40.0f, 0.02f}},
      {"jump aside, early", {15.0f, -40.0f, 0.02f, 0.27f}},
      {"jump aside, late", {15.0f, -40.0f, 0.02f, 0.47f}},
      {"fall", {0.0f, -60.0f, 0.02f}},
      {"sneakers", {27.0f, -15.0f, 0.02f, -1.0f, 7.0f - 0.8f, -9.8f}},
      {"sneakers from a roof, aside", {27.0f, -15.0f, 0.02f, 0.37f, 7.0f - 4.1f, -9.8f}},
  };
  const float heights[] = {0.8f, 1.9f, 3.3f, 4.1f, 99.0f};
  int landed = 0;
  for (const Move& move : moves)
    for (const float speed : {12.0f, 16.0f, 27.0f}) {
      CellPath path;
      path.Sample(HeightTrack(move.motion), 0.5f / speed);
      int top = 0;
      while (top < kPathCells && path.rise[static_cast<std::size_t>(top) + 1] >= path.rise[static_cast<std::size_t>(top)]) ++top;
      for (int k = top; k < kPathCells; ++k)
        ASSERT_LE(path.rise[static_cast<std::size_t>(k) + 1], path.rise[static_cast<std::size_t>(k)])
            << move.what << ", " << speed << " a second: rises again at cell " << k + 1;
      for (const float start : heights)
        for (const float floor : heights)
          for (int from = 1; from <= kPathCells; from += 3)
            for (int by = from; by <= kPathCells + 2; ++by) {
              const bool down = path.LandingOn(start, floor, from) <= by;
              if (path.DownBy(start, floor, from, by) != down) {
                ADD_FAILURE() << move.what << ", " << speed << " a second, from " << start << " onto " << floor
                              << ", cells " << from << " to " << by << ": the search says " << down;
                return;
              }
              landed += down;
            }
    }
  EXPECT_GT(landed, 1000);
}

}  // namespace
}  // namespace lr::app
