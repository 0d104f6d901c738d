// The pause panel in the game scene: what a pause stops, the 3-2-1 countdown on real time that
// gives back the time scale the pause saved, the pauses it refuses, the app going to the
// background and back, and the settings opened over the panel.

#include <gtest/gtest.h>

#include "audio_settings/GameManager.h"
#include "screens/Delaystart.h"
#include "screens/inthepanelpause.h"
#include "tests/screens/flow_world.h"

namespace lr::test {
namespace {

// Each test begins inside a run that is already past its slow start, because a pause before that
// is ignored and every check after it would fail for the wrong reason.
class Pause : public FlowWorld {
 protected:
  // The count is static and would carry over from a test that ended in the middle of a countdown.
  Pause() { Delaystart::delaysecons = 3; }
  void SetUp() override {
    StartRun();
    ASSERT_GT(Playermuving::speedmuving, 10.0f) << "past the slow start";
  }
  // Real seconds: the countdown runs while the game stands still.
  void RealSeconds(float seconds) { Seconds(seconds); }
  bool Paused() const { return GameManager::instance->isPause; }
};

TEST_F(Pause, PausingAt105RestoresItAfterThreeTwoOne) {
  // A value other than 1, so that a resume which simply set normal speed would be noticed.
  world->time().timeScale = 1.05f;
  Click("pause");
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(Shown("panelpause"));
  EXPECT_FALSE(Shown("panelsliders")) << "the in-run bars are put away";
  EXPECT_TRUE(Paused());
  EXPECT_EQ(inthepanelpause::datatime, 1.05f);
  const float z = Playermuving::player->transform().position().z;
  const int score = UImanager::coinmuving;
  RealSeconds(2.0f);
  EXPECT_EQ(Playermuving::player->transform().position().z, z) << "nothing moves";
  EXPECT_EQ(UImanager::coinmuving, score);

  Click("Resume");
  EXPECT_FALSE(Shown("panelpause"));
  EXPECT_TRUE(Shown("showtextwhait"));
  EXPECT_TRUE(Shown("panelsliders"));
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(inthepanelpause::playagain);
  EXPECT_EQ(TextOf("delaysecon"), "3");
  EXPECT_EQ(TimeScale(), 0.0f) << "still until the count is over";
  RealSeconds(1.0f);
  EXPECT_EQ(TextOf("delaysecon"), "2");
  RealSeconds(1.0f);
  EXPECT_EQ(TextOf("delaysecon"), "1");
  EXPECT_EQ(TimeScale(), 0.0f);
  // Together with the two seconds before, 3.05 s: a little past the end of the third count.
  RealSeconds(1.05f);
  EXPECT_EQ(TimeScale(), 1.05f) << "the saved time scale, not 1";
  EXPECT_FALSE(Shown("showtextwhait"));
  // The count is back at 3, so the next resume starts from the full countdown.
  EXPECT_EQ(Delaystart::delaysecons, 3);
  GameSeconds(0.2);
  EXPECT_GT(Playermuving::player->transform().position().z, z) << "the run goes on";
}

// Time stands at 0 during the countdown. A pause accepted then would save that 0 as the scale to
// give back, and the run would stay frozen after the next resume.
TEST_F(Pause, APauseWhileCountingDownOrInTheSlowStartIsIgnored) {
  const float before = TimeScale();
  Click("pause");
  Click("Resume");
  RealSeconds(0.5f);
  ASSERT_TRUE(Shown("showtextwhait"));
  inthepanelpause::pauses->pause();  // the app going to the background meanwhile, say
  EXPECT_FALSE(Shown("panelpause"));
  EXPECT_FALSE(Paused());
  // 0.5 s and 2.7 s make 3.2 s, so the original countdown has ended without being restarted by the
  // refused pause.
  RealSeconds(2.7f);
  EXPECT_EQ(TimeScale(), before) << "the countdown ends as if nothing had happened";

  // 5 is below the 10 that SetUp asks for as past the slow start.
  Playermuving::speedmuving = 5.0f;  // a run's start
  inthepanelpause::pauses->pause();
  EXPECT_FALSE(Shown("panelpause"));
  EXPECT_EQ(TimeScale(), before);
}

// Both the way out and the way back reach the pause. The second comes when time is already
// stopped, so it must leave the saved 0.9 alone.
TEST_F(Pause, TheAppInTheBackgroundPausesAndComingBackKeepsTheSavedTimeScale) {
  world->time().timeScale = 0.9f;
  world->SendAppPause(true);
  EXPECT_TRUE(Shown("panelpause"));
  EXPECT_EQ(TimeScale(), 0.0f);
  world->SendAppPause(false);
  EXPECT_EQ(inthepanelpause::datatime, 0.9f) << "the second pause saves no 0";
  Click("Resume");
  RealSeconds(3.1f);
  EXPECT_EQ(TimeScale(), 0.9f);
}

TEST_F(Pause, LosingTheFocusInARunPausesAndGettingItBackLeavesThePanelUp) {
  world->time().timeScale = 0.9f;
  world->SendAppFocus(false);
  EXPECT_TRUE(Shown("panelpause"));
  EXPECT_EQ(TimeScale(), 0.0f);
  world->SendAppFocus(true);
  EXPECT_TRUE(Shown("panelpause")) << "the player resumes";
  EXPECT_EQ(TimeScale(), 0.0f);
  Click("Resume");
  RealSeconds(3.1f);
  EXPECT_EQ(TimeScale(), 0.9f);

  // Follows a finished resume, so the panel is known to be closed when the focus is lost again.
  Playermuving::isplay = false;
  world->SendAppFocus(false);
  EXPECT_FALSE(Shown("panelpause")) << "outside a run the focus changes nothing";
}

TEST_F(Pause, TheAppPausedOutsideARunOpensNoPanel) {
  Playermuving::isplay = false;
  world->SendAppPause(true);
  EXPECT_FALSE(Shown("panelpause"));
}

TEST_F(Pause, TheSettingsOpenOverThePanelAndCloseBackToIt) {
  Click("pause");
  Click("OnenMenuSetting");
  // The flag is up while the settings lie over a paused run, and closing them takes it down and
  // leads back to the pause panel, not to the main menu.
  EXPECT_TRUE(inthepanelpause::ispause);
  EXPECT_TRUE(Shown("showsetting"));
  for (const char* menu : {"panelmain", "play", "cliconthesetting", "Main_High_Score", "showcoin", "showkey"})
    EXPECT_FALSE(Shown(menu)) << menu << ": only the settings over the paused run";
  EXPECT_TRUE(Clickable("changesound"));
  Click("closeonthesetting");
  EXPECT_FALSE(inthepanelpause::ispause);
  EXPECT_FALSE(Shown("showsetting"));
  EXPECT_FALSE(Shown("panelmain"));
  EXPECT_TRUE(Shown("panelpause"));
  // Its own switch is checked here, as panelmain stays hidden during the run.
  EXPECT_TRUE(Obj("cliconthesetting").activeSelf()) << "back on the menu for its next showing";
  EXPECT_TRUE(Clickable("Resume"));
}

}  // namespace
}  // namespace lr::test
