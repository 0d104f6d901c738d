// The earn-coins tab in a test world, against a real HTTP server on 127.0.0.1: links that
// open and pay once when online, nothing when offline, the guards between presses, the
// banners and their parking, the social-login offer, the counters and the tab's video.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "economy/managerdata.h"
#include "engine/ads/local_rewarded_video.h"
#include "engine/anim/animation_stage.h"
#include "engine/services/curl_probe.h"
#include "engine/services/link_opener.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/service_settings.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "player/Playermuving.h"
#include "scenes/screens/earn_coins.h"
#include "services/BuyADS.h"
#include "tests/support/game_world.h"
#include "tests/support/http_server.h"

namespace lr::test {
namespace {

// Drives the earn-coins tab by calling its buttons' click handlers and stepping frames, with real
// connection checks behind them. A test calls Open, which installs a new probe and reloads the
// scene, then presses a button or starts a banner, runs frames and compares banner states, opened
// links and stored coins. Game time moves by kGameFrame a frame while a fetch runs in real time on
// a worker thread, which is why each frame also sleeps. The store outlives a reload, so coins are
// compared with the amount before the press.
constexpr const char* kLinkA = "https://example.com/apps/a";
constexpr const char* kLinkB = "https://example.com/apps/b";
// Real milliseconds, not game time: a check without an answer is given up after 0.7 s, short
// enough for a test to wait out.
constexpr CurlProbe::Limits kQuickProbe{.connectMs = 500, .totalMs = 700, .maxRedirects = 3};

class EarnCoinsTest : public GameWorld {
 protected:
  EarnCoinsTest() : GameWorld(Stages()) {
    // Banners park relative to the screen's height, so the engine must have this size before the
    // scene is loaded.
    engine->screen() = screen;
    engine->services().settings = &settings;
    engine->services().links = &opener;
    settings.videoCoins = 100;
    // The fourth field is the coin value as text, the fifth the tag that decides whether the entry
    // shows here. Order matters: the first entry's button is jumptolink, the second's
    // jumptolink_2.
    settings.promotions = {{"A", kLinkA, "star", "200", "app"},
                           {"B", kLinkB, "rocket", "150", "app"},
                           {"A for another phone", "https://example.com/apps/a-ios", "star", "200", "appios"}};
    // Runs again at each Open and sets tab and ads anew, so a pointer taken from the old scene
    // must not be used after a reload.
    world->RegisterScene("shop", [this](World& w) {
      w.CreateObject("managerdata").AddComponent<managerdata>();
      w.CreateObject("Player").AddComponent<Playermuving>();
      GameObject& canvas = w.CreateObject("canvas");
      canvas.AddComponent<Canvas>();
      tab = &w.CreateObject("panel_Earm_Coin", &canvas);
      tab->AddComponent<Widget>().Stretch();
      ads = &scenes::screens::BuildEarnCoins(scenes::screens::Kit{w}, *tab);
    });
  }
  // The engine belongs to the base class and would otherwise outlive this class's members, though
  // it holds pointers to settings and opener as well.
  ~EarnCoinsTest() override { engine.reset(); }  // before the probe in its slot

  static EngineStages Stages() {
    EngineStages stages = EngineStages::None();
    stages.animation = stages.ads = true;
    return stages;
  }

  // Opens the tab with the connection check on `probeAddress`.
  void Open(const std::string& probeAddress) {
    // The new probe takes over the slot and the service pointer before the assignment to probe
    // destroys the old one, so neither is left pointing at a dead probe. Moving the unique_ptr
    // keeps the address the same.
    auto next = std::make_unique<CurlProbe>(probeAddress, kQuickProbe);
    world->SetStage(StageSlot::Network, next.get());
    engine->services().probe = next.get();
    probe = std::move(next);
    // Cleared so that each Open counts links from zero; coins and other stored values stay.
    opened.clear();
    world->LoadNow("shop");
    Frame();
  }

  // A frame, with a short real pause so the fetch on the worker thread can get on.
  void Frame() {
    world->RunFrame(kGameFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  void Seconds(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose one to float
    // error.
    for (int i = 0; i < static_cast<int>(seconds / kGameFrame + 0.5f); ++i) Frame();
  }
  // Polls before each frame and once more after the last, so a condition met in the final frame
  // still counts. The default 600 frames sleep at least 1.8 s of real time, well past the probe's
  // 0.7 s limit.
  template <class Done>
  bool FramesUntil(Done done, int most = 600) {
    for (int i = 0; i < most && !done(); ++i) Frame();
    return done();
  }

  // Calls the handler directly, with no pointer input. A failed ASSERT leaves only this helper;
  // the calling test goes on.
  void Press(const std::string& name) {
    GameObject* object = world->FindIncludingHidden(name);
    ASSERT_TRUE(object) << name;
    Button* button = object->GetComponent<Button>();
    ASSERT_TRUE(button && button->clickable()) << name << " cannot be pressed";
    button->onClick();
  }
  int Coins() const { return store->GetInt("coin"); }
  // The tenth is an integer division: 1918 + 191 = 2109. Dividing as floats would give 2109.8 and
  // miss the exact comparisons.
  float ParkedY() const { return static_cast<float>(screen.height + screen.height / 10); }

  HttpServer server{3.0};
  Screen screen{.width = 1080, .height = 1918};  // H / 10 in whole pixels: 191
  ServiceSettings settings;
  std::vector<std::string> opened;
  WebLinkOpener opener{[this](const std::string& url) {
    opened.push_back(url);
    return true;
  }};
  // Bound while the members are initialised, which works because the base class has already made
  // the engine.
  LocalRewardedVideo& video = *engine->ads();
  std::unique_ptr<CurlProbe> probe;
  GameObject* tab = nullptr;
  BuyADS* ads = nullptr;
};

TEST_F(EarnCoinsTest, OnlineALinkOpensAndPaysItsCoinsAFifthOfASecondLaterOnce) {
  Open(server.Url("/ok"));
  const int before = Coins();
  Press("jumptolink");
  ASSERT_TRUE(FramesUntil([&] { return !opened.empty(); }));
  EXPECT_EQ(opened, std::vector<std::string>{kLinkA});
  EXPECT_EQ(ads->valuecoin, "200");
  // The two waits bracket the fifth of a second: nothing at 0.17 s after the opening, paid by 0.23
  // s.
  Seconds(0.17f);
  EXPECT_EQ(Coins(), before) << "not yet";
  Seconds(0.06f);
  EXPECT_EQ(Coins(), before + 200);
  EXPECT_EQ(ads->texcoin->text, std::to_string(before + 200)) << "the counter shows what was paid";

  Seconds(3.0f);  // the link's rest is over: the same entry opens again and pays nothing
  Press("jumptolink");
  ASSERT_TRUE(FramesUntil([&] { return opened.size() == 2; }));
  Seconds(1.0f);
  EXPECT_EQ(Coins(), before + 200);
  Open(server.Url("/ok"));  // and so after a new start of the scene
  Press("jumptolink");
  ASSERT_TRUE(FramesUntil([&] { return opened.size() == 1; }));
  Seconds(1.0f);
  EXPECT_EQ(Coins(), before + 200);

  Seconds(3.0f);
  Press("jumptolink_2");  // another entry pays its own coins
  ASSERT_TRUE(FramesUntil([&] { return opened.size() == 2; }));
  Seconds(0.5f);
  EXPECT_EQ(opened.back(), kLinkB);
  // 200 from the first entry and 150 from the second; the repeated openings added nothing.
  EXPECT_EQ(Coins(), before + 350);
}

TEST_F(EarnCoinsTest, ASecondPressWithinAFifthOfASecondOfAnOpeningOpensAndPaysNothing) {
  Open(server.Url("/ok"));
  const int before = Coins();
  Press("jumptolink");
  ASSERT_TRUE(FramesUntil([&] { return !opened.empty(); }));
  Press("jumptolink_2");
  // The flag turning true again marks the end of the second check. The cap of 10 frames keeps that
  // end inside the time when the first link's coins are still due.
  EXPECT_TRUE(FramesUntil([&] { return ads->continuedjumptolink; }, 10))
      << "the second check has ended within the fifth of a second, and opened nothing";
  Seconds(1.0f);
  EXPECT_EQ(opened, std::vector<std::string>{kLinkA});
  EXPECT_EQ(Coins(), before + 200) << "the first link paid, the second press nothing";
}

TEST_F(EarnCoinsTest, OfflineNothingOpensNothingIsPaidAndTheBannerPlays) {
  const struct {
    const char* what;
    std::string address;
  } cases[] = {{"server down", HttpServer::DownUrl()},
               {"slow past the timeout", server.Url("/slow")},
               {"a redirect loop", server.Url("/loop")},
               {"no probe address", ""}};
  for (const auto& c : cases) {
    Open(c.address);
    const int before = Coins();
    Press("jumptolink");
    Animator* banner = ads->aminnotinternet;
    // The banner can open only after the check has failed, which takes up to 0.7 s of real time,
    // hence a poll and not a fixed number of game seconds.
    ASSERT_TRUE(FramesUntil([&] { return banner->IsInState("open"); })) << c.what;
    // The tab has two banners; the one for messages must stay parked while the no-internet one
    // plays.
    EXPECT_EQ(ads->showbtnss->transform().position().y, ParkedY()) << c.what;
    Seconds(0.6f);
    EXPECT_TRUE(banner->enabled()) << c.what;
    Seconds(1.6f);
    // Despite its name, this parameter being true goes with leaving the open state: it is set by
    // 2.2 s after the opening, and the animator is in close a frame later.
    EXPECT_TRUE(banner->GetBool("open")) << c.what;
    Frame();
    EXPECT_TRUE(banner->IsInState("close")) << c.what;
    Seconds(1.6f);
    EXPECT_FALSE(banner->enabled()) << c.what;
    // Both guards are released, so the tab takes a new request.
    EXPECT_TRUE(ads->alow && ads->continuedjumptolink) << c.what;
    EXPECT_TRUE(opened.empty()) << c.what;
    EXPECT_EQ(Coins(), before) << c.what;
  }
}

TEST_F(EarnCoinsTest, HidingThePanelDuringABannerParksItAndTakesRequestsAgain) {
  Open(server.Url("/ok"));
  ads->StartAddcoinToLogFacebook("Soon");
  EXPECT_FALSE(ads->alow);
  EXPECT_EQ(ads->Information->text, "Soon");
  ads->StartAddcoinToLogFacebook("Twice");  // refused while the first runs
  EXPECT_EQ(ads->Information->text, "Soon");
  Seconds(1.0f);
  EXPECT_TRUE(ads->amin->enabled());
  // Taken before the hiding, to show that parking puts the other banner at the same x.
  const float x = ads->showbtnss->transform().position().x;

  // No frame runs between this and the checks below, so the hiding itself must release the guard,
  // stop both animators and park both banners.
  tab->SetActive(false);
  EXPECT_TRUE(ads->alow);
  EXPECT_FALSE(ads->amin->enabled());
  EXPECT_FALSE(ads->aminnotinternet->enabled());
  EXPECT_EQ(ads->showbtnss->transform().position().y, ParkedY());
  EXPECT_EQ(ads->showbtnssnotinternet->transform().position().y, ParkedY());
  EXPECT_EQ(ads->showbtnssnotinternet->transform().position().x, x);
  tab->SetActive(true);
  Seconds(4.0f);
  EXPECT_FALSE(ads->amin->enabled()) << "the hidden banner's sequence ended with the hiding";
  EXPECT_TRUE(ads->alow);
}

TEST_F(EarnCoinsTest, TheOfferShowsWhileAlowgetcoinIsZeroOrAbsentAndOtherPlatformsAreHidden) {
  const struct {
    const char* what;
    int value;  // -1: absent
    bool shown;
  } cases[] = {{"absent", -1, true}, {"0", 0, true}, {"1", 1, false}};
  for (const auto& c : cases) {
    // The key is set before Open, because the offer is checked right after the scene's load and
    // single frame.
    if (c.value < 0) store->DeleteKey("alowgetcoin");
    else store->SetInt("alowgetcoin", c.value);
    Open(server.Url("/ok"));
    EXPECT_EQ(ads->showbtn->activeSelf(), c.shown) << c.what;
    EXPECT_EQ(world->FindIncludingHidden("showbtntext")->GetComponent<Label>()->text, "Login to get coins");
  }
  ASSERT_EQ(ads->lisapp.size(), 3u);
  EXPECT_TRUE(ads->lisapp[0]->activeSelf());
  EXPECT_TRUE(ads->lisapp[1]->activeSelf());
  EXPECT_FALSE(ads->lisapp[2]->activeSelf()) << "tagged appios";
  ads->Showtxt(true);
  EXPECT_EQ(ads->GetEarm->text, "You Got");
  ads->Showtxt(false);
  EXPECT_EQ(ads->GetEarm->text, "Log to get coin");
}

// The text must be a plain whole number of at most 100000: that bound itself pays in full, while
// 100001, a sign, a fraction or a leading space pays nothing. The link opens in every case.
TEST_F(EarnCoinsTest, ACoinValueThatIsNotAWholeSaneNumberPaysNothingButTheLinkOpens) {
  const struct {
    const char* coins;
    int paid;
  } cases[] = {{"2.5", 0}, {"-5", 0}, {"abc", 0}, {"", 0}, {" 5", 0}, {"100001", 0}, {"100000", 100000}, {"0", 0}};
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets its own link, since an entry pays only once and that memory survives a
    // reload.
    settings.promotions = {{"A", "https://example.com/apps/" + std::to_string(++n), "star", c.coins, "app"}};
    Open(server.Url("/ok"));
    const int before = Coins();
    Press("jumptolink");
    ASSERT_TRUE(FramesUntil([&] { return !opened.empty(); })) << c.coins;
    Seconds(0.5f);
    EXPECT_EQ(Coins(), before + c.paid) << c.coins;
  }
}

TEST_F(EarnCoinsTest, TheVideoButtonChecksTheConnectionThenPaysAFinishedVideo) {
  video.Initialize("lanerush-test", false);
  video.SetReadiness(LocalRewardedVideo::Readiness::Always);
  const struct {
    const char* what;
    bool online;
    LocalRewardedVideo::Viewer viewer;
    int shown;
    int paid;
  } cases[] = {{"finished", true, LocalRewardedVideo::Viewer::Finish, 1, 100},
               {"skipped", true, LocalRewardedVideo::Viewer::Skip, 1, 0},
               {"offline", false, LocalRewardedVideo::Viewer::Finish, 0, 0}};
  for (const auto& c : cases) {
    video.SetViewer(c.viewer);
    Open(c.online ? server.Url("/ok") : HttpServer::DownUrl());
    // showCount is a running total over the cases, so only its growth is compared.
    const int shows = video.showCount();
    const int before = Coins();
    Press("Earm_tovide");
    // Covers the probe's 0.7 s limit in game time and, with an instant viewer, the video; when
    // offline, the banner is still open at this point.
    Seconds(1.0f);
    EXPECT_EQ(video.showCount() - shows, c.shown) << c.what;
    EXPECT_EQ(Coins(), before + c.paid) << c.what;
    EXPECT_EQ(ads->aminnotinternet->IsInState("open"), !c.online) << c.what << ": the no-internet banner";
    Seconds(3.0f);
  }
}

}  // namespace
}  // namespace lr::test
