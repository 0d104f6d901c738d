// Death and the revive offer in the game scene: the best score and the coins saved at each
// death (each coin once), the key price, paying, too few keys, the video, the countdown
// running out, and the hoverboard lock after a revive.

#include <gtest/gtest.h>

#include <climits>

#include "platform/store.h"
#include "player/Manageritem.h"
#include "track/Makesupway.h"
#include "tests/screens/run_end_world.h"

namespace lr::test {
namespace {

// The first two prices are exceptions to the power of two: 1 and 2, not 2 and 4. From the third
// death it is 2 to the count, so 3 gives 8. 1 << 30 is the last power a 32-bit int can hold; from
// 31 deaths on the price stays at INT_MAX.
TEST(KeyPrice, OneTwoThenTwoToTheDeathCount) {
  const struct {
    int deaths;
    int price;
  } cases[] = {{1, 1}, {2, 2}, {3, 8}, {4, 16}, {5, 32}, {10, 1024}, {30, 1 << 30}, {31, INT_MAX}, {200, INT_MAX}};
  for (const auto& c : cases) EXPECT_EQ(KeyPrice(c.deaths), c.price) << c.deaths << " deaths";
}

// The runs here score 0, so their ends are no new high score: the game-over panel comes at once.
using ReviveTest = RunEndWorld;

TEST_F(ReviveTest, ADeathSavesTheBestScoreAndTheCoinsThenOpensTheOffer) {
  FirstRunOnThisDevice();
  StartGameRun();
  store->SetInt("key", 3);
  // Makes sure "hd" is absent beforehand, so the 1 found after the death was written by that
  // death.
  ASSERT_FALSE(store->HasKey("hd"));
  const int coinsBefore = profile().Getcoin();

  Die(1234, 30);
  EXPECT_EQ(profile().getmuving(), 1234);
  EXPECT_EQ(profile().Getcoin(), coinsBefore + 30);
  EXPECT_EQ(store->GetInt("hd"), 1) << "the first death on a device ends the tutorial, revive or not";
  EXPECT_FALSE(Makesupway::isnewgame);
  EXPECT_EQ(TextOf("showhighscoreinpanellost"), "1234");
  EXPECT_TRUE(flow().showthenewsocore);
  EXPECT_EQ(TextOf("newsoccoretxt"), "1234");
  EXPECT_FALSE(Shown("panelseleckey")) << "the offer opens 0.25 s after the death";

  // 0.3 s is just past the 0.25 s delay of the offer.
  GameSeconds(0.3f);
  EXPECT_TRUE(Shown("panelseleckey"));
  EXPECT_EQ(TextOf("yourkey"), "3");
  EXPECT_EQ(TextOf("yourkeyneed"), "1");
  // alowcall is down for as long as the offer lasts. The second call of Lost() below arrives in
  // that state and must change nothing.
  EXPECT_FALSE(flow().alowcall);
  // The number of deaths in this chain of revives, from which the price follows: one death, one
  // key.
  EXPECT_EQ(flow().checkthedie, 1);

  // A catch in the same death calls it again: no second offer, and no coin counted twice.
  flow().Lost();
  EXPECT_EQ(profile().Getcoin(), coinsBefore + 30);
  EXPECT_EQ(flow().checkthedie, 1);
}

TEST_F(ReviveTest, PaidRevivesAskOneTwoEightSixteenKeysAndCreditEachCoinOnce) {
  StartGameRun();
  // Exactly 1 + 2 + 8, so the third payment takes the last key and an overcharge on the way would
  // leave too few.
  store->SetInt("key", 11);
  const int coinsBefore = profile().Getcoin();
  const int prices[] = {1, 2, 8};
  int keys = 11;
  int coins = 0;
  for (const int price : prices) {
    // The run's total, not the gain: the deaths come at 10, 20 and 30 coins and each may add only
    // the 10 that are new.
    coins += 10;
    DieIntoOffer(0, coins);
    EXPECT_EQ(TextOf("yourkeyneed"), std::to_string(price));
    EXPECT_EQ(profile().Getcoin(), coinsBefore + coins) << "only the coins since the last death are added";
    Click("ontheseleckey");
    GameSeconds(0.1f);
    EXPECT_EQ(profile().getkey(), keys - price);
    // The text is not refreshed by the payment: at the second revive the profile holds 8 keys
    // while the offer still reads 10.
    EXPECT_EQ(TextOf("yourkey"), std::to_string(keys)) << "the count before the payment";
    keys -= price;
    GameSeconds(1.5f);
    EXPECT_TRUE(Playermuving::isplay) << "revived for " << price;
    EXPECT_FALSE(Shown("panelseleckey"));
    EXPECT_TRUE(flow().alowcall);
  }
  // No coins were picked up since the last death, so this one has nothing to credit, yet the run's
  // own counter must still hold all 30.
  DieIntoOffer(0, coins);
  EXPECT_EQ(TextOf("yourkeyneed"), "16");
  EXPECT_EQ(UImanager::coin, coins) << "the run keeps its coins for the tally";
}

TEST_F(ReviveTest, ThePayButtonLooksUsableOnlyWithEnoughKeys) {
  StartGameRun();
  const auto look = [&] { return Obj("ontheseleckey").GetComponent<Image>()->colour; };
  // One key pays for the first death and leaves none for the second, which asks two, so both looks
  // of the button appear in one run.
  store->SetInt("key", 1);
  DieIntoOffer(0, 0);
  EXPECT_EQ(look(), Vec4(1.0f)) << "one key for the first death";
  Click("ontheseleckey");
  GameSeconds(1.5f);
  DieIntoOffer(0, 0);
  // w is the opacity and x the red part: the button is both fainter and darker, but it stays
  // clickable so that a press can explain what is missing.
  EXPECT_LT(look().w, 1.0f) << "two asked, none left";
  EXPECT_LT(look().x, 0.6f);
  EXPECT_TRUE(Clickable("ontheseleckey")) << "it still answers";
  Click("ontheseleckey");
  GameSeconds(0.2f);
  EXPECT_TRUE(Shown("notinapkey"));
}

TEST_F(ReviveTest, TooFewKeysShowTheNoticeAndTheCountdownGoesOnToTheEnd) {
  StartGameRun();
  store->SetInt("key", 0);
  DieIntoOffer(0, 2);
  const float before = Countdown();
  Click("ontheseleckey");
  GameSeconds(0.2f);
  EXPECT_TRUE(Shown("notinapkey"));
  EXPECT_FALSE(UImanager::selectkey);
  // At 0.075 s a tick, 0.2 s holds two full ticks, so the bar has to fall by more than one even
  // with the notice open.
  EXPECT_LT(Countdown(), before - 1.0f) << "the countdown goes on";
  Click("Hidenotinnapkey");
  EXPECT_FALSE(Shown("notinapkey"));

  // About 7 s of the 7.5 s are left at this point; a countdown cut short by the notice would stay
  // below 6.
  EXPECT_GT(GameSecondsUntilShown("panellost", 9.0f), 6.0f) << "the run ended when the countdown did";
  EXPECT_FALSE(Playermuving::isplay);
  EXPECT_EQ(profile().getkey(), 0);
}

TEST_F(ReviveTest, TheOfferRunsOutAfterAHundredTicksAndTheNextRunAsksOneKeyAgain) {
  StartGameRun();
  // More than enough for the one payment. The offer that runs out takes nothing, which leaves 19
  // at the end.
  store->SetInt("key", 20);
  DieIntoOffer(0, 1);
  Click("ontheseleckey");
  GameSeconds(1.5f);
  DieIntoOffer(0, 1);
  EXPECT_EQ(TextOf("yourkeyneed"), "2");

  // The offer opened 0.15 s ago; its 100 ticks of 0.075 s end 7.5 s after it opened (a tick
  // ends at the first frame past its wait, so a little later at 60 frames a second).
  const float ranOut = GameSecondsUntilShown("panellost", 9.0f);
  EXPECT_GT(ranOut, 7.5f - 0.15f);
  // Allows every tick 0.6 of a frame of delay, which over 100 ticks is one second: 7.35 s + 1 s =
  // 8.35 s.
  EXPECT_LT(ranOut, 7.5f - 0.15f + 100 * (1.0f / 60.0f) * 0.6f);
  EXPECT_EQ(Countdown(), 0.0f) << "a hundred ticks";
  EXPECT_FALSE(Shown("panelseleckey"));
  // The chain is broken when the offer runs out. Without this reset the next run's first death
  // would ask for more than one key.
  EXPECT_EQ(flow().checkthedie, 0);
  EXPECT_EQ(flow().needkey, 0);
  EXPECT_EQ(UImanager::coinforuplv, 5000);
  EXPECT_FALSE(flow().BtnPause->activeSelf());
  GameSeconds(2.5f);
  // Both the permission for a new offer and the full bar have to be back before the next run, or
  // its first death could not open an offer.
  EXPECT_TRUE(flow().alowcall);
  EXPECT_EQ(Countdown(), 100.0f);
  EXPECT_EQ(profile().getkey(), 19) << "only the paid revive took keys";

  Click("playAgain");
  Seconds(3.0f);
  ASSERT_TRUE(Playermuving::isplay);
  DieIntoOffer(0, 1);
  EXPECT_EQ(TextOf("yourkeyneed"), "1");
}

TEST_F(ReviveTest, NoThanksEndsTheOfferAtOnceAsIfItHadRunOut) {
  struct Case {
    bool box;
    const char* next;  // the screen after the offer
  };
  // Both ends of a refused offer: straight to the results, or to the box first if one was picked
  // up.
  for (const Case c : {Case{false, "panellost"}, Case{true, "panelbox"}}) {
    StartGameRun();
    store->SetInt("key", 5);
    // Read anew in each round, because the round before has already saved its 7 coins.
    const int coinsBefore = profile().Getcoin();
    Manageritem::box = c.box;
    DieIntoOffer(0, 7);
    // Refused early, with some 6 s of the offer left, so a screen that shows within 2 s cannot
    // come from the countdown running out.
    GameSeconds(1.0f);
    Click("Nothanks");
    const float ended = GameSecondsUntilShown(c.next, 2.0f);
    EXPECT_GE(ended, 0.0f) << c.next << " at once, not 6 s later";
    EXPECT_FALSE(Shown("panelseleckey"));
    EXPECT_FALSE(Playermuving::isplay);
    EXPECT_EQ(flow().checkthedie, 0);
    EXPECT_EQ(profile().Getcoin(), coinsBefore + 7) << "the run's coins, once";
    EXPECT_EQ(profile().getkey(), 5) << "nothing paid";
    EXPECT_FALSE(Manageritem::box) << "a box picked up is opened";
    GameSeconds(1.5f);
    EXPECT_TRUE(flow().alowcall) << "the offer is over";
    EXPECT_EQ(Countdown(), 100.0f);
  }
}

TEST_F(ReviveTest, PayingOnTheLastTickStillRevives) {
  StartGameRun();
  store->SetInt("key", 1);
  DieIntoOffer(0, 1);
  // Tick by tick until the bar shows one tick left: the next tick is the hundredth.
  for (int i = 0; i < 2000 && Countdown() > 1.0f; ++i) Frames(1);
  // Also tells whether the loop ended at the last tick and not at its limit of 2000 frames.
  ASSERT_EQ(Countdown(), 1.0f);
  // Called directly, with no frame in between, so the payment falls before the hundredth tick.
  // That tick must then see it and not end the run.
  flow().ontheseleckey();
  GameSeconds(1.5f);
  EXPECT_TRUE(Playermuving::isplay);
  EXPECT_FALSE(Shown("panellost"));
  EXPECT_EQ(profile().getkey(), 0);
}

// The lock is bracketed from both sides: still on at 2.8 s after the payment, off again at 3.2 s.
TEST_F(ReviveTest, AfterARevivedTheBoardWaitsThreeSeconds) {
  StartGameRun();
  store->SetInt("key", 1);
  ASSERT_TRUE(UImanager::getvan);
  DieIntoOffer(0, 1);
  flow().ontheseleckey();
  GameSeconds(0.1f);
  EXPECT_FALSE(UImanager::getvan);
  GameSeconds(2.7f);
  EXPECT_FALSE(UImanager::getvan);
  GameSeconds(0.4f);
  EXPECT_TRUE(UImanager::getvan);
}

// ---- The video --------------------------------------------------------------------------------

TEST_F(ReviveTest, AFinishedVideoRevivesForFreeAndASkippedOneDoesNot) {
  StartGameRun();
  store->SetInt("key", 5);
  ads->SetViewer(LocalRewardedVideo::Viewer::Finish);
  DieIntoOffer(0, 1);
  Click("ShowRewardedAd");
  GameSeconds(1.5f);
  EXPECT_TRUE(Playermuving::isplay);
  EXPECT_EQ(profile().getkey(), 5) << "a video costs no keys";
  EXPECT_EQ(ads->showCount(), 1);

  ads->SetViewer(LocalRewardedVideo::Viewer::Skip);
  // The run's coin count is still 1, so this death brings no new coin.
  DieIntoOffer(0, 1);
  EXPECT_EQ(TextOf("yourkeyneed"), "2") << "a video revive counts as a death of the chain";
  Click("ShowRewardedAd");
  GameSeconds(2.0f);
  EXPECT_EQ(ads->showCount(), 2);
  EXPECT_FALSE(UImanager::isRewarded);
  EXPECT_TRUE(Shown("panelseleckey"));
  // More than 2 s of the offer have passed, so 7 s is enough to see it run out.
  EXPECT_GT(GameSecondsUntilShown("panellost", 7.0f), 0.0f) << "a skipped video pays nothing";
}

TEST_F(ReviveTest, AVideoWatchedToItsEndOnTheCardRevivesAndItsSkipButtonDoesNot) {
  StartGameRun();
  DieIntoOffer(0, 1);
  Click("ShowRewardedAd");
  Frames(2);
  ASSERT_TRUE(ads->showing());
  EXPECT_TRUE(Shown("adcard"));
  EXPECT_EQ(TextOf("adcountdown"), "5");
  Seconds(LocalRewardedVideo::kVideoSeconds + 0.2f);  // real seconds: the card plays on real time
  EXPECT_FALSE(ads->showing());
  GameSeconds(1.5f);
  EXPECT_TRUE(Playermuving::isplay) << "watched to its end";

  // Without this wait the next press would find no video ready and the card would not appear.
  Seconds(LocalRewardedVideo::kLoadSeconds + 0.1f);  // the next video loads
  DieIntoOffer(0, 1);
  Click("ShowRewardedAd");
  Frames(2);
  ASSERT_TRUE(ads->showing());
  Click("adskip");
  EXPECT_FALSE(ads->showing());
  // The search includes hidden objects, so the card must be gone from the scene and not merely
  // switched off.
  EXPECT_EQ(world->FindIncludingHidden("adcard"), nullptr);
  GameSeconds(1.0f);
  EXPECT_TRUE(Shown("panelseleckey"));
  EXPECT_FALSE(UImanager::isRewarded);
}

TEST_F(ReviveTest, AVideoThatEndsAfterTheOfferPaysNothingThenOrAtTheNextDeath) {
  StartGameRun();
  DieIntoOffer(0, 1);
  // Leaves 7.5 - 0.15 - 5 = about 2.35 s of the offer, less than half the length of the video.
  GameSeconds(5.0f);
  Click("ShowRewardedAd");  // a five-second video, with less than three seconds of offer left
  Seconds(LocalRewardedVideo::kVideoSeconds + 0.2f);
  EXPECT_TRUE(UImanager::isRewarded) << "the video finished";
  EXPECT_TRUE(Shown("panellost")) << "but the offer had run out";

  GameSeconds(2.0f);
  Click("playAgain");
  Seconds(3.0f);
  DieIntoOffer(0, 1);
  // The late video left the flag up. Carried into this offer, it would count as payment and revive
  // the runner for nothing.
  EXPECT_FALSE(UImanager::isRewarded) << "the next offer starts unpaid";
  GameSeconds(1.0f);
  EXPECT_TRUE(Shown("panelseleckey"));
}

TEST_F(ReviveTest, WhileNoVideoIsReadyTheButtonWaitsAndTheOfferRunsOut) {
  StartGameRun();
  // Set before the death, so the button finds no video at any point of this offer.
  ads->SetReadiness(LocalRewardedVideo::Readiness::Never);
  DieIntoOffer(0, 1);
  Click("ShowRewardedAd");
  Click("ShowRewardedAd");  // a second press waits too
  EXPECT_GT(GameSecondsUntilShown("panellost", 9.0f), 0.0f);
  EXPECT_EQ(ads->showCount(), 0);

  // Ready later: both waiting presses ask; the first shows, the second finds it playing.
  ads->SetReadiness(LocalRewardedVideo::Readiness::Always);
  GameSeconds(0.3f);
  EXPECT_EQ(ads->showCount(), 1);
}

TEST_F(ReviveTest, WhileTheGameIsPausedTheWaitingButtonDoesNotAsk) {
  StartGameRun();
  ads->SetReadiness(LocalRewardedVideo::Readiness::Never);
  DieIntoOffer(0, 1);
  Click("ShowRewardedAd");
  ads->SetReadiness(LocalRewardedVideo::Readiness::Always);
  // The button waits on game time, so at scale 0 it does not look again, although a video is ready
  // by now. Seconds() goes on in real time.
  world->time().timeScale = 0.0f;
  Seconds(2.0f);
  EXPECT_EQ(ads->showCount(), 0);
  world->time().timeScale = 1.0f;
  // With time running again, 0.3 s is enough for the waiting press to ask, and it asks just once.
  Seconds(0.3f);
  EXPECT_EQ(ads->showCount(), 1);
}

}  // namespace
}  // namespace lr::test
