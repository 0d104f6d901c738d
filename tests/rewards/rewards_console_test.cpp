// The rewards played through the console as a player would: the gift button of the main
// menu, the rewards menu, each reward scene and the calendar panel; time passes by `run`
// (game time) and `clock +S` (the wall clock).

#include <gtest/gtest.h>

#include <string>

#include "tests/app/console_process.h"
#include "tests/store/temp_dir.h"

namespace lr::test {

namespace {

constexpr int kHour = 3600;

class RewardsConsoleTest : public ::testing::Test {
 protected:
  ConsoleProcess Start(const std::vector<std::string>& more = {}) {
    std::vector<std::string> options = {"--data-dir", data.Path().string()};
    options.insert(options.end(), more.begin(), more.end());
    return ConsoleProcess(options);
  }
  static void Click(ConsoleProcess& game, const std::string& name) {
    ASSERT_TRUE(game.Send("click " + name).ok()) << name;
    game.Send("step 3");
  }
  // From wherever the game is, back to the main menu and into the rewards menu.
  static void OpenRewardsMenu(ConsoleProcess& game) {
    if (game.Send("state")["scene"].text != "mainlv") Click(game, "Back");
    WaitForTitle(game);
    Click(game, "Play_Btn");
    Click(game, "ShowMenu");
  }
  // The loading bar runs its five seconds; its steps also wait for frames, so at a low frame
  // rate it takes longer.
  static void WaitForTitle(ConsoleProcess& game) {
    game.Send("run 5");
    for (int i = 0; i < 200 && !Active(game, "Play_Btn"); ++i) game.Send("run 0.5");
  }
  static void OpenRewardScene(ConsoleProcess& game, const std::string& loader) {
    OpenRewardsMenu(game);
    Click(game, loader);
  }
  static std::string Text(ConsoleProcess& game, const std::string& name) { return game.Send("get " + name)["text"].text; }
  static bool Active(ConsoleProcess& game, const std::string& name) { return game.Send("get " + name)["active"].boolean; }
  static int Stored(ConsoleProcess& game, const std::string& key) {
    return static_cast<int>(game.Send("store get " + key)["value"].number);
  }
  static void Later(ConsoleProcess& game, int seconds) {
    ASSERT_TRUE(game.Send("clock +" + std::to_string(seconds)).ok());
  }

  TempDir data;
};

TEST_F(RewardsConsoleTest, TheStreakShowsTheCurrentDaysButtonAfter30HoursAndDayOneAfter50) {
  ConsoleProcess game = Start();
  OpenRewardScene(game, "LoadDaily");  // the streak starts counting here
  EXPECT_EQ(game.Send("state")["scene"].text, "rewarddaily");
  EXPECT_FALSE(Active(game, "DailyRewardG")) << "a new streak pays nothing at once";
  EXPECT_EQ(Text(game, "Money"), "You have: 0$");

  Later(game, 24 * kHour);
  OpenRewardScene(game, "LoadDaily");
  EXPECT_TRUE(Active(game, "DailyRewardG"));
  EXPECT_TRUE(Active(game, "ButtonTime"));
  Click(game, "ButtonTime");
  EXPECT_FALSE(Active(game, "DailyRewardG"));
  EXPECT_EQ(Text(game, "Money"), "You have: 10$");

  Later(game, 30 * kHour);
  OpenRewardScene(game, "LoadDaily");
  EXPECT_TRUE(Active(game, "ButtonTime_2")) << "day 2 of the streak";
  EXPECT_FALSE(Active(game, "ButtonTime"));
  Click(game, "ButtonTime_2");
  EXPECT_EQ(Text(game, "Money"), "You have: 30$");
  EXPECT_EQ(Stored(game, "money"), 30);

  Later(game, 50 * kHour);
  OpenRewardScene(game, "LoadDaily");
  EXPECT_TRUE(Active(game, "ButtonTime")) << "two days away: day 1 again";
  EXPECT_FALSE(Active(game, "ButtonTime_3"));
  Click(game, "ButtonTime");
  EXPECT_EQ(Stored(game, "money"), 40);
}

TEST_F(RewardsConsoleTest, FifteenMinutesOnThePlayTimeScreenPay50OnceForTwoPresses) {
  ConsoleProcess game = Start({"--fps", "10"});
  OpenRewardScene(game, "LoadActive");
  EXPECT_EQ(game.Send("state")["scene"].text, "rewardactive");
  game.Send("run 899");
  EXPECT_FALSE(Active(game, "TimeReward"));
  game.Send("run 1.5");
  ASSERT_TRUE(Active(game, "TimeReward"));
  ASSERT_TRUE(game.Send("click ButtonTime").ok());
  game.Send("click ButtonTime");  // a second press while the first plays out
  game.Send("step 6");
  EXPECT_FALSE(Active(game, "TimeReward"));
  EXPECT_EQ(Text(game, "Money"), "You have: 50$");
  EXPECT_EQ(Stored(game, "money"), 50);
}

TEST_F(RewardsConsoleTest, TheTimedRewardPays200CoinsOnceTenHoursHavePassed) {
  ConsoleProcess game = Start();
  OpenRewardScene(game, "LoadTime");
  EXPECT_EQ(game.Send("state")["scene"].text, "rewardtime");
  Later(game, 10 * kHour);
  game.Send("step 2");
  EXPECT_FALSE(Active(game, "TimeReward")) << "exactly ten hours is not yet more";
  Later(game, 1);
  game.Send("step 2");
  ASSERT_TRUE(Active(game, "TimeReward")) << "it opens while the panel is open";
  Click(game, "ButtonTime");
  EXPECT_FALSE(Active(game, "TimeReward"));
  EXPECT_TRUE(Active(game, "Reward_Screen"));
  EXPECT_EQ(Text(game, "YourReward"), "Your Daily Reward Is  200  Coins");
  EXPECT_EQ(Text(game, "CoinAmount"), "200");
  EXPECT_EQ(Stored(game, "coin"), 200);
  Click(game, "CloseReward_Screen");
  game.Send("step 30");
  EXPECT_FALSE(Active(game, "TimeReward")) << "the next ten hours start with the claim";
}

TEST_F(RewardsConsoleTest, TheCalendarGiftPaysOnceADayAndTheBadgeFollowsWhatIsDue) {
  ConsoleProcess game = Start();
  WaitForTitle(game);
  Click(game, "Play_Btn");
  EXPECT_TRUE(Active(game, "ShowMenubadge")) << "today's gift is waiting";
  Click(game, "ShowMenu");
  Click(game, "ShowReward_Panel");
  Click(game, "Reward_User");
  EXPECT_TRUE(Active(game, "Reward_Screen"));
  EXPECT_EQ(Text(game, "YourReward"), "Your Daily Reward Is  200  Coins");
  EXPECT_EQ(Stored(game, "coin"), 200);
  EXPECT_EQ(Stored(game, "Rewarded"), 1);
  Click(game, "CloseReward_Screen");

  Click(game, "Reward_User");
  EXPECT_TRUE(Active(game, "No_Reward_Screen")) << "the same day pays once";
  EXPECT_FALSE(Active(game, "Reward_Screen"));
  EXPECT_EQ(Stored(game, "coin"), 200);
  Click(game, "CloseNo_Reward_Screen");
  Click(game, "CloseReward_Panel");
  Click(game, "CloseMenu");
  EXPECT_FALSE(Active(game, "ShowMenubadge")) << "nothing is due any more";

  ASSERT_TRUE(game.Send("app pause").ok());
  ASSERT_TRUE(game.Send("app resume").ok());
  Later(game, 24 * kHour);
  Click(game, "ShowMenu");
  Click(game, "ShowReward_Panel");
  Click(game, "Reward_User");
  EXPECT_TRUE(Active(game, "Reward_Screen")) << "the next day pays again";
  EXPECT_EQ(Stored(game, "coin"), 400);
}

TEST_F(RewardsConsoleTest, TheElapsedCounterReadsDaysHoursMinutesAndSeconds) {
  // Half-second frames: a day is 172800 of them, run an hour at a time so that no command
  // waits long in a slow (sanitizer) build.
  ConsoleProcess game = Start({"--fps", "2"});
  OpenRewardScene(game, "LoadDaily");
  game.Send("run 3661");
  game.Send("step 1");  // the label shows the count at the next frame, half a second on
  EXPECT_EQ(Text(game, "time"), "0:1:1:1");
  int left = 24 * kHour - 3661;
  for (; left > kHour; left -= kHour) game.Send("run " + std::to_string(kHour));
  game.Send("run " + std::to_string(left - 1) + ".5");  // less the half second of the step
  game.Send("step 1");
  EXPECT_EQ(Text(game, "time"), "1:0:0:0");
}

}  // namespace
}  // namespace lr::test
