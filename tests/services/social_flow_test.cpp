// The social log as the game scene writes it: a fresh start, a pause and a return to the
// foreground, and the end of the first run's hints; and no secret setting in any line.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/social_log.h"
#include "platform/service_settings.h"
#include "screens/howtoplay.h"
#include "tests/app/json_value.h"
#include "tests/screens/flow_world.h"

namespace lr::test {
namespace {

constexpr const char* kFlowToken = "client-token-51d0e2";

class SocialFlowTest : public FlowWorld {
 protected:
  SocialFlowTest() {
    settings.social.appId = "lanerush-test";
    settings.social.clientToken = Secret(kFlowToken);
    engine->services().settings = &settings;
  }

  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    std::ifstream in(social.file());
    for (std::string line; std::getline(in, line);) {
      EXPECT_EQ(line.find(kFlowToken), std::string::npos) << line;
      const JsonValue entry = ParseJson(line);
      calls.push_back(entry["call"].text == "logAppEvent" ? entry["args"]["name"].text : entry["call"].text);
    }
    return calls;
  }

  ServiceSettings settings;
  LocalSocialNetwork& social = engine->social();  // its log in the data folder
};

TEST_F(SocialFlowTest, InitialiseActivateActivateThenTheTutorialEvent) {
  testing::internal::CaptureStderr();
  FirstRunOnThisDevice();
  LoadToMenu();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"init", "activateApp"}));
  world->SendAppFocus(false);
  world->SendAppPause(true);
  Frames(2);
  world->SendAppPause(false);
  world->SendAppFocus(true);
  Frames(2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"init", "activateApp", "activateApp"}));

  Click("play");  // the device's first run: its hints, each waiting for its swipe
  Seconds(1.5f);
  ASSERT_TRUE(Makesupway::isnewgame);
  for (const SwipeDirection swipe : {SwipeDirection::Right, SwipeDirection::Left, SwipeDirection::Up, SwipeDirection::Down}) {
    for (int frame = 0; frame < 1200 && howtoplay::Howtoplay->waitingfor == SwipeControls::SwipeDirection::Null; ++frame)
      Frames(1);
    EXPECT_EQ(Calls().size(), 3u) << "a hint still waits";
    Script(SwipeTrack(swipe, screen));
    Frames(8);
  }
  ASSERT_FALSE(Shown("UIHowToPlay"));
  const std::string debugLog = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"init", "activateApp", "activateApp", "fb_mobile_tutorial_completion"}));
  EXPECT_EQ(debugLog.find(kFlowToken), std::string::npos);
}

TEST_F(SocialFlowTest, ARunThatEndsBeforeTheLastHintReportsNoCompletion) {
  StartRun();
  Playermuving::isplay = false;
  Frames(2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"init", "activateApp"}));
}

}  // namespace
}  // namespace lr::test
