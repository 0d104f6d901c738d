// The pause panel played through the console: a pause in a run, the run standing still, the
// 3-2-1 countdown on the screen and the run going on at the speed it had.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/console_process.h"
#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

// Drives the game as a process of its own: each Send passes one text command and gives back a JSON
// reply, from which the helpers pick a single field.
class PauseConsoleTest : public ::testing::Test {
 protected:
  ConsoleProcess Start() { return ConsoleProcess({"--data-dir", data.Path().string()}); }
  static std::string Text(ConsoleProcess& game, const std::string& name) { return game.Send("get " + name)["text"].text; }
  static bool Active(ConsoleProcess& game, const std::string& name) { return game.Send("get " + name)["active"].boolean; }
  // Every test gets its own data directory, so no save passes from one to the next. As a member of
  // the fixture it outlives the game process, which is a local of the test.
  TempDir data;
};

TEST_F(PauseConsoleTest, APauseStopsTheRunAndResumeCountsThreeTwoOne) {
  ConsoleProcess game = Start();
  if (!game.Send("get panelpause").ok()) GTEST_SKIP() << "this build's game scene has no pause panel";
  game.Send("run 5.3");
  ASSERT_TRUE(game.Send("click Play_Btn").ok());
  game.Send("step 2");
  ASSERT_TRUE(game.Send("click play").ok());
  EXPECT_FALSE(Active(game, "panelpause"));
  game.Send("run 1.6");
  JsonValue state = game.Send("state");
  ASSERT_TRUE(state["isplay"].boolean);
  // Read from the game and not assumed to be 1, because the resume has to bring back whatever
  // scale the run had.
  const double scale = state["timeScale"].number;
  EXPECT_GT(scale, 0.0);
  ASSERT_TRUE(game.Send("click pause").ok());
  game.Send("step 2");
  EXPECT_TRUE(Active(game, "panelpause"));
  state = game.Send("state");
  EXPECT_EQ(state["timeScale"].number, 0.0);
  // The third coordinate is z, the direction of the run. It is later compared exactly, since a
  // runner who stands still keeps the very same number.
  const double z = state["runner"]["pos"].items[2].number;
  const int score = static_cast<int>(state["score"].number);
  game.Send("run 2");
  state = game.Send("state");
  EXPECT_EQ(state["runner"]["pos"].items[2].number, z) << "the run stands still";
  EXPECT_EQ(static_cast<int>(state["score"].number), score);

  ASSERT_TRUE(game.Send("click Resume").ok());
  game.Send("step 2");
  EXPECT_FALSE(Active(game, "panelpause"));
  EXPECT_TRUE(Active(game, "showtextwhait"));
  EXPECT_EQ(Text(game, "delaysecon"), "3");
  // A pause pressed during the countdown must neither open the panel nor disturb the count, which
  // the next checks follow down to 1.
  ASSERT_TRUE(game.Send("click pause").ok());
  game.Send("step 2");
  EXPECT_FALSE(Active(game, "panelpause")) << "no pause while counting down";
  game.Send("run 1");
  EXPECT_EQ(Text(game, "delaysecon"), "2");
  EXPECT_EQ(game.Send("state")["timeScale"].number, 0.0);
  game.Send("run 1");
  EXPECT_EQ(Text(game, "delaysecon"), "1");
  // The waits add up to 3.1 s and a few steps, just past the third second.
  game.Send("run 1.1");
  EXPECT_FALSE(Active(game, "showtextwhait"));
  state = game.Send("state");
  // The run has already gone on for a moment when the state is read, so the scale is compared with
  // a margin.
  EXPECT_NEAR(state["timeScale"].number, scale, 0.051) << "the time scale the pause saved";
  game.Send("run 0.3");
  EXPECT_GT(game.Send("state")["runner"]["pos"].items[2].number, z) << "the run goes on";
}

TEST_F(PauseConsoleTest, AFocusLossInARunOpensThePausePanel) {
  ConsoleProcess game = Start();
  game.Send("run 5.3");
  ASSERT_TRUE(game.Send("click Play_Btn").ok());
  game.Send("step 2");
  ASSERT_TRUE(game.Send("app blur").ok());
  game.Send("step 2");
  EXPECT_FALSE(Active(game, "panelpause")) << "on the menu";
  // The focus is given back before the run begins, so the second blur is a fresh loss of focus.
  ASSERT_TRUE(game.Send("app focus").ok());
  ASSERT_TRUE(game.Send("click play").ok());
  // Long enough to be in the run proper, since a pause in the slow start is refused.
  game.Send("run 1.6");
  ASSERT_TRUE(game.Send("app blur").ok());
  game.Send("step 2");
  EXPECT_TRUE(Active(game, "panelpause"));
  EXPECT_EQ(game.Send("state")["timeScale"].number, 0.0);
  ASSERT_TRUE(game.Send("app focus").ok());
  game.Send("step 2");
  EXPECT_TRUE(Active(game, "panelpause"));
  EXPECT_TRUE(game.Send("click Resume").ok());
}

}  // namespace
}  // namespace lr::test
