// The reward panels in their scenes, on the real engine: what a claim pays, that it pays
// once per popup, the scenes' build positions, and the menu's badge reading without paying.

#include <gtest/gtest.h>

#include "economy/managerdata.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "rewards/DailyReward.h"
#include "rewards/Menu.h"
#include "rewards/Reward.h"
#include "rewards/RewardManager.h"
#include "rewards/TimeRewardManager.h"
#include "scenes/scenes.h"
#include "tests/support/game_world.h"

namespace lr::test {
namespace {

// Loads the reward scenes by name, moves the clock and calls the panels' claim methods directly,
// then reads the result from the store, the labels and the visible objects. Open runs two frames
// after loading before it hands out the panel. Its reference belongs to the scene just loaded, so
// a test that loads again fetches the panel anew.
class RewardPanelsTest : public GameWorld {
 protected:
  RewardPanelsTest() { scenes::RegisterScenes(*world); }
  template <class T>
  T& Open(const char* scene) {
    world->LoadNow(scene);
    Frames(2);
    T* panel = world->FindComponent<T>(true);
    EXPECT_TRUE(panel) << scene;
    return *panel;
  }
  // A name that is not found reads as hidden, and so does an object whose parent is inactive.
  bool Shown(const char* name) const {
    const GameObject* object = world->FindIncludingHidden(name);
    return object && object->activeInHierarchy();
  }
  // A missing label gives a text with its name in it, so a failed comparison shows which one was
  // absent.
  std::string TextOf(const char* name) const {
    const GameObject* object = world->FindIncludingHidden(name);
    const Label* label = object ? object->GetComponent<Label>() : nullptr;
    return label ? label->text : "<no label " + std::string(name) + ">";
  }

  Services& services = engine->services();
  LocalClock& clock = engine->clock();
  DataFolder& data = engine->data();
};

// Adding or moving a scene without changing Menu's constants to match fails here.
TEST_F(RewardPanelsTest, TheRewardScenesStandAtBuildPositionsOneToThreeAfterTheGameScene) {
  EXPECT_EQ(world->SceneIndexOf("mainlv"), 0);
  EXPECT_EQ(world->SceneIndexOf("rewarddaily"), Menu::kDailyScene);
  EXPECT_EQ(world->SceneIndexOf("rewardactive"), Menu::kActiveScene);
  EXPECT_EQ(world->SceneIndexOf("rewardtime"), Menu::kTimeScene);
}

TEST_F(RewardPanelsTest, TheTimedClaimPays200WhateverTheButtonNamesAndOncePerPopup) {
  TimeRewardManager& panel = Open<TimeRewardManager>("rewardtime");
  panel.ButtonTime(500);
  EXPECT_EQ(managerdata::manager->Getcoin(), 0) << "nothing is due yet";
  clock.Advance(36001);
  Frames(1);
  ASSERT_TRUE(Shown("TimeReward"));
  // The argument reaches only the label, which says 500, while the payment stays at 200; the
  // second call finds the claim already spent.
  panel.ButtonTime(500);
  panel.ButtonTime(500);
  EXPECT_EQ(store->GetInt("coin"), 200);
  EXPECT_EQ(TextOf("YourReward"), "Your Daily Reward Is  500  Coins");
  EXPECT_TRUE(Shown("Reward_Screen"));
  ReopenStore();
  EXPECT_EQ(store->GetInt("coin"), 200) << "on disk";
}

TEST_F(RewardPanelsTest, TheStreakClaimPaysTheButtonsAmountOncePerPopup) {
  Open<RewardManager>("rewarddaily");
  // The first opening started the streak; after a full day the second one finds day 1 due.
  clock.Advance(86400);
  RewardManager& panel = Open<RewardManager>("rewarddaily");
  ASSERT_TRUE(Shown("DailyRewardG"));
  panel.ButtonTime(10);
  panel.ButtonTime(10);
  EXPECT_EQ(store->GetInt("money"), 10);
  EXPECT_EQ(TextOf("Money"), "You have: 10$");
  EXPECT_FALSE(Shown("DailyRewardG"));
}

TEST_F(RewardPanelsTest, TheCalendarGiftRefusesASecondClaimTheSameDayAndPaysOnAnotherDay) {
  Reward& reward = Open<Reward>("mainlv");
  const int coins = store->GetInt("coin");
  reward.Reward_User();
  reward.Reward_User();
  EXPECT_EQ(store->GetInt("coin"), coins + 200);
  EXPECT_TRUE(Shown("No_Reward_Screen"));
  EXPECT_EQ(store->GetInt("PreviousDay"), clock.DayOfMonth(clock.Now()));

  // The day stored at a pause on another day of the month is not today's.
  world->SendAppPause(true);
  // The clock moves only after the pause, so a day stored there is already yesterday's when the
  // scene loads again.
  clock.Advance(86400);
  world->LoadNow("mainlv");
  Frames(2);
  Reward& nextDay = *world->FindComponent<Reward>(true);
  EXPECT_TRUE(nextDay.Due());
  nextDay.Reward_User();
  EXPECT_EQ(store->GetInt("coin"), coins + 400);
}

TEST_F(RewardPanelsTest, TheBadgeReadsTheTimersWithoutStartingOrPayingThem) {
  // Without this the calendar gift alone would make RewardDue true, whatever the timers say.
  store->SetInt("PreviousDay", clock.DayOfMonth(clock.Now()));  // today's gift is spent
  EXPECT_FALSE(RewardDue(services));
  EXPECT_FALSE(data.Exists("daily.dat")) << "no timer started by a look";
  EXPECT_FALSE(data.Exists("time.dat"));
  EXPECT_FALSE(data.Exists("active.dat"));

  DailyReward(services, "daily", RewardManager::kDays);
  const std::string before = data.ReadFile("daily.dat", nullptr).value_or("");
  EXPECT_FALSE(RewardDue(services));
  clock.Advance(86400);
  // The new day would make the calendar gift due again, so it is marked spent once more; only the
  // streak can then turn the answer true.
  store->SetInt("PreviousDay", clock.DayOfMonth(clock.Now()));
  EXPECT_TRUE(RewardDue(services)) << "a streak day is due";
  // Equal bytes show that the look neither moved the streak on nor reset its time.
  EXPECT_EQ(data.ReadFile("daily.dat", nullptr).value_or(""), before) << "and still unpaid";
}

}  // namespace
}  // namespace lr::test
