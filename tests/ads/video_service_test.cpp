// The local rewarded-video service: ready only after its load, a card that plays on real
// time and answers once, a skip button, and the answers a headless run decides.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/local_rewarded_video.h"
#include "engine/input/input_stage.h"
#include "engine/ui/ui_system.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "tests/support/game_world.h"

namespace lr::test {
namespace {

// Runs a local rewarded-video service as the ads stage of a game world and checks when it is ready
// and which answer each showing gives. A test loads an empty scene and initialises the service,
// lets real time pass until the video has loaded, then shows it; the callback collects answers in
// a list that the test compares whole, so a second answer fails it as surely as a wrong one. The
// world holds a plain pointer to the service, so the engine must go before the fixture's members
// do.
class VideoServiceTest : public GameWorld {
 protected:
  VideoServiceTest() : service(*world) { world->SetStage(StageSlot::Ads, &service); }
  ~VideoServiceTest() override { engine.reset(); }

  void Open() {
    world->RegisterScene("empty", [](World&) {});
    world->LoadNow("empty");
    service.Initialize("lanerush-test", false);
  }
  void Show() {
    PlacementContent* content = service.GetPlacementContent("video");
    ASSERT_TRUE(content);
    ASSERT_TRUE(content->IsShowableAd());
    content->Show([this](ShowResult r) { answers.push_back(r); });
  }
  // Adding 0.5 before the cast rounds to the nearest frame: a quotient of 53.99 gives 54 frames,
  // not 53.
  void RealSeconds(float seconds) { Frames(static_cast<int>(seconds / kGameFrame + 0.5f)); }

  LocalRewardedVideo service;
  std::vector<ShowResult> answers;
};

TEST_F(VideoServiceTest, ReadyOnlyAfterItsLoadAndForItsPlacement) {
  Open();
  EXPECT_FALSE(service.IsReady("video"));
  // The checks at 0.9 s and 1.1 s bracket the moment the load ends, so neither depends on an exact
  // frame.
  RealSeconds(0.9f);
  EXPECT_FALSE(service.IsReady("video"));
  RealSeconds(0.2f);
  EXPECT_TRUE(service.IsReady("video"));
  EXPECT_FALSE(service.IsReady("banner"));
  EXPECT_EQ(service.GetPlacementContent("banner"), nullptr);
  service.Initialize("lanerush-test", false);  // the next start of the game scene
  EXPECT_TRUE(service.IsReady("video")) << "the loaded video stays";
}

TEST_F(VideoServiceTest, WithoutAGameIdentifierThereAreNoVideos) {
  world->RegisterScene("empty", [](World&) {});
  world->LoadNow("empty");
  service.Initialize("", false);
  RealSeconds(2.0f);
  EXPECT_FALSE(service.IsReady("video"));
  EXPECT_EQ(service.GetPlacementContent("video"), nullptr);
}

TEST_F(VideoServiceTest, AVideoPlaysItsLengthOnRealTimeAndFinishesOnce) {
  Open();
  RealSeconds(1.1f);
  world->time().timeScale = 0.0f;  // a paused game does not stop the video
  Show();
  EXPECT_TRUE(service.showing());
  EXPECT_FALSE(service.IsReady("video")) << "one video at a time";
  // Stops 0.2 s short of the end, and the next wait of 0.4 s goes 0.2 s past it, so rounding to
  // frames cannot decide the result.
  RealSeconds(LocalRewardedVideo::kVideoSeconds - 0.2f);
  EXPECT_TRUE(answers.empty());
  EXPECT_NE(world->FindIncludingHidden("adcard"), nullptr);
  RealSeconds(0.4f);
  ASSERT_EQ(answers, std::vector<ShowResult>{ShowResult::Finished});
  EXPECT_EQ(world->FindIncludingHidden("adcard"), nullptr);
  RealSeconds(3.0f);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_TRUE(service.IsReady("video")) << "the next one has loaded";
}

TEST_F(VideoServiceTest, ShownWhileNotReadyItFailsLaterWithoutACard) {
  Open();
  // No time has passed since the service was initialised, yet the content already counts as
  // showable; the refusal arrives only through the callback.
  Show();
  EXPECT_TRUE(answers.empty()) << "the answer comes later, not inside Show";
  EXPECT_EQ(world->FindIncludingHidden("adcard"), nullptr);
  Frames(1);
  EXPECT_EQ(answers, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(VideoServiceTest, TheCardsSkipButtonSkips) {
  Input input;
  Screen screen;
  InputStage feed(input);
  UiSystem ui(*world, input, screen, nullptr);
  world->SetStage(StageSlot::Input, &feed);
  world->SetStage(StageSlot::Interface, &ui);
  Open();
  RealSeconds(1.1f);
  Show();
  RealSeconds(1.0f);
  GameObject* skip = world->Find("adskip");
  ASSERT_TRUE(skip);
  // The tap point comes from the laid-out rectangle, so the card needs frames to run before this.
  const Vec2 at = skip->GetComponent<Widget>()->screenRect().centre();
  input.Script(TapTrack(at));
  Frames(3);
  EXPECT_EQ(answers, std::vector<ShowResult>{ShowResult::Skipped});
  // The two stages are locals that end with this body, before the fixture's destructor runs.
  engine.reset();  // before the interface stage it reports to
}

TEST_F(VideoServiceTest, HeadlessAnswersDecideEachShowing) {
  Open();
  const struct {
    LocalRewardedVideo::Viewer viewer;
    ShowResult result;
  } cases[] = {{LocalRewardedVideo::Viewer::Finish, ShowResult::Finished},
               {LocalRewardedVideo::Viewer::Skip, ShowResult::Skipped},
               {LocalRewardedVideo::Viewer::Fail, ShowResult::Failed}};
  service.SetReadiness(LocalRewardedVideo::Readiness::Always);
  for (const auto& c : cases) {
    answers.clear();
    service.SetViewer(c.viewer);
    Show();
    Frames(2);
    EXPECT_EQ(answers, std::vector<ShowResult>{c.result});
  }
  service.SetReadiness(LocalRewardedVideo::Readiness::Never);
  // Well past the load of about a second, so only the readiness setting can keep the video away.
  RealSeconds(3.0f);
  EXPECT_FALSE(service.IsReady("video"));
}

}  // namespace
}  // namespace lr::test
