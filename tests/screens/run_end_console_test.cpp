// A whole run's end played through the console as a player plays it: Play on the title, the
// run button, a crash into the road's first obstacle, a revive by a finished video, a second
// crash whose offer runs out, the new-high-score screen and the tally, the restart in place,
// a third crash with a skipped video, game over and home.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/console_process.h"
#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

bool Has(const std::vector<std::string>& panels, const std::string& name) {
  return std::find(panels.begin(), panels.end(), name) != panels.end();
}

class RunEndConsoleTest : public ::testing::Test {
 protected:
  static std::string Text(ConsoleProcess& game, const std::string& name) { return game.Send("get " + name)["text"].text; }
  static bool Active(ConsoleProcess& game, const std::string& name) { return game.Send("get " + name)["active"].boolean; }

  // Runs a tenth of a second at a time until the panel shows; false if it does not in time.
  static bool RunUntilShown(ConsoleProcess& game, const std::string& panel, double seconds) {
    for (double t = 0.0; t < seconds; t += 0.1) {
      if (Has(Panels(game.Send("state")), panel)) return true;
      game.Send("run 0.1");
    }
    return Has(Panels(game.Send("state")), panel);
  }
  // The first of two panels to show, or "" if neither does in time.
  static std::string RunUntilEither(ConsoleProcess& game, const std::string& a, const std::string& b, double seconds) {
    for (double t = 0.0; t <= seconds; t += 0.1) {
      const std::vector<std::string> panels = Panels(game.Send("state"));
      if (Has(panels, a)) return a;
      if (Has(panels, b)) return b;
      game.Send("run 0.1");
    }
    return "";
  }
  static bool RunUntilPlaying(ConsoleProcess& game, double seconds) {
    for (double t = 0.0; t < seconds; t += 0.1) {
      if (game.Send("state")["isplay"].boolean) return true;
      game.Send("run 0.1");
    }
    return game.Send("state")["isplay"].boolean;
  }

  TempDir data;
};

TEST_F(RunEndConsoleTest, DeathReviveByVideoRunOutGameOverRestartAndHome) {
  ConsoleProcess game({"--data-dir", data.Path().string(), "--seed", "3"});
  ASSERT_TRUE(game.Send("get panelseleckey").ok()) << "the game scene has the run's end screens";
  ASSERT_TRUE(game.Send("store set key 0").ok());
  ASSERT_TRUE(game.Send("store set hd 1").ok());  // past the first run, whose hints wait for swipes
  game.Send("run 5.3");
  ASSERT_TRUE(game.Send("click Play_Btn").ok());
  game.Send("step 2");
  ASSERT_TRUE(game.Send("click play").ok());
  ASSERT_TRUE(RunUntilPlaying(game, 3.0));
  const int coinsBefore = static_cast<int>(game.Send("store get coin")["value"].number);

  // Straight on in the middle lane into the first obstacle of the road.
  ASSERT_TRUE(RunUntilShown(game, "panelseleckey", 90.0)) << "a crash opens the offer";
  JsonValue state = game.Send("state");
  EXPECT_FALSE(state["isplay"].boolean);
  const int firstCoins = static_cast<int>(state["coins"].number);
  EXPECT_EQ(static_cast<int>(game.Send("store get coin")["value"].number), coinsBefore + firstCoins);
  EXPECT_EQ(Text(game, "yourkeyneed"), "1");
  EXPECT_EQ(Text(game, "yourkey"), "0");
  EXPECT_EQ(Text(game, "seleckeyheading"), "KEEP RUNNING?");

  // Too few keys: the notice, and the countdown goes on.
  const double full = game.Send("get timerforkey")["value"].number;
  ASSERT_TRUE(game.Send("click ontheseleckey").ok());
  game.Send("run 0.3");
  EXPECT_TRUE(Has(Panels(game.Send("state")), "notinapkey"));
  EXPECT_LT(game.Send("get timerforkey")["value"].number, full);
  ASSERT_TRUE(game.Send("click Hidenotinnapkey").ok());

  // A video watched to its end revives for free.
  ASSERT_TRUE(game.Send("ad finish").ok());
  ASSERT_TRUE(game.Send("click ShowRewardedAd").ok());
  ASSERT_TRUE(RunUntilPlaying(game, 2.0)) << "revived";
  state = game.Send("state");
  EXPECT_FALSE(Has(Panels(state), "panelseleckey"));
  EXPECT_TRUE(Has(Panels(state), "panelcoin"));
  EXPECT_EQ(game.Send("store get key")["value"].number, 0);

  // The second crash; nothing chosen, the offer runs out.
  ASSERT_TRUE(RunUntilShown(game, "panelseleckey", 90.0)) << "a second crash";
  state = game.Send("state");
  const int score = static_cast<int>(state["score"].number);
  const int coins = static_cast<int>(state["coins"].number);
  EXPECT_GE(coins, firstCoins);
  EXPECT_EQ(Text(game, "yourkeyneed"), "2");
  EXPECT_EQ(static_cast<int>(game.Send("store get coin")["value"].number), coinsBefore + coins)
      << "each coin reaches the total once";
  game.Send("run 5");
  EXPECT_TRUE(Has(Panels(game.Send("state")), "panelseleckey")) << "still counting down";

  // A new profile's best score is 0: the new-high-score screen first.
  ASSERT_TRUE(RunUntilShown(game, "newcoinmaxmung", 12.0)) << "the offer ran out";
  state = game.Send("state");
  EXPECT_FALSE(state["isplay"].boolean);
  EXPECT_FALSE(Has(Panels(state), "panelseleckey"));
  EXPECT_FALSE(Has(Panels(state), "panelcoin"));
  EXPECT_EQ(Text(game, "newsoccoretxt"), std::to_string(score));
  EXPECT_EQ(Text(game, "newhighheading"), "NEW HIGH SCORE!");
  game.Send("run 1.2");
  ASSERT_TRUE(game.Send("click tabtabcontinued").ok());
  game.Send("run 2.5");
  state = game.Send("state");
  EXPECT_TRUE(Has(Panels(state), "panellost"));
  EXPECT_EQ(state["score"].number, 0) << "the tally took the run's values";
  EXPECT_EQ(Text(game, "yourcoinmuvingnow"), std::to_string(score));
  EXPECT_EQ(Text(game, "yourcoinnow"), std::to_string(coins));
  EXPECT_EQ(Text(game, "yourcoinmuving"), std::to_string(score));
  EXPECT_EQ(Text(game, "showhighscoreinpanellost"), std::to_string(score));
  EXPECT_EQ(Text(game, "yourcoin"), std::to_string(coinsBefore + coins));
  EXPECT_EQ(Text(game, "lostheading"), "GAME OVER");

  // Restart in place: a new run, whose first death asks one key again.
  ASSERT_TRUE(game.Send("click playAgain").ok());
  game.Send("run 0.5");
  state = game.Send("state");
  EXPECT_TRUE(state["isplay"].boolean);
  EXPECT_FALSE(Has(Panels(state), "panellost"));
  ASSERT_TRUE(RunUntilShown(game, "panelseleckey", 90.0)) << "a third crash";
  EXPECT_EQ(Text(game, "yourkeyneed"), "1");

  // A skipped video pays nothing: game over.
  ASSERT_TRUE(game.Send("ad skip").ok());
  ASSERT_TRUE(game.Send("click ShowRewardedAd").ok());
  game.Send("run 1");
  EXPECT_FALSE(game.Send("state")["isplay"].boolean);
  const std::string end = RunUntilEither(game, "newcoinmaxmung", "panellost", 14.0);
  ASSERT_NE(end, "") << "the offer ran out";
  if (end == "newcoinmaxmung") {  // the restarted run beat the first
    game.Send("run 1.2");
    ASSERT_TRUE(game.Send("click tabtabcontinued").ok());
    ASSERT_TRUE(RunUntilShown(game, "panellost", 2.0));
  }
  game.Send("run 2.5");
  ASSERT_TRUE(Active(game, "playAgain"));

  // Home reloads the game scene with its loading bar.
  ASSERT_TRUE(game.Send("click gotohome").ok());
  game.Send("step 3");
  state = game.Send("state");
  EXPECT_EQ(Panels(state), std::vector<std::string>{"paneloading"});
  EXPECT_FALSE(state["isplay"].boolean);
  EXPECT_EQ(state["timeScale"].number, 1.0);
  EXPECT_TRUE(game.Send("quit").ok());
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(RunEndConsoleTest, TheAdCommandTakesItsFiveAnswersAndNothingElse) {
  ConsoleProcess game({"--data-dir", data.Path().string()});
  for (const char* answer : {"ready", "notready", "finish", "skip", "fail"})
    EXPECT_TRUE(game.Send(std::string("ad ") + answer).ok()) << answer;
  EXPECT_FALSE(game.Send("ad").ok());
  EXPECT_FALSE(game.Send("ad maybe").ok());
  EXPECT_FALSE(game.Send("ad finish now").ok());
}

}  // namespace
}  // namespace lr::test
