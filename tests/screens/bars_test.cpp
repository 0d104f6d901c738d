// The power-up timer bars on the in-run display of the game scene: how long each lasts by its
// upgrade level, the handover to a second pickup, the board's bar giving way to a headstart
// flight, the flight's bar held full for 3 s, and every bar gone within a tick of a death.

#include <gtest/gtest.h>

#include "player/Manageritem.h"
#include "tests/screens/flow_world.h"

namespace lr::test {
namespace {

// The power-up flags are statics and outlive each test's world. They are cleared before and after
// each test, so that one left on cannot reach the next test.
class Bars : public FlowWorld {
 protected:
  // On the menu: the bars need the controller and the runner, not a run that might end.
  void SetUp() override {
    LoadToMenu();
    ClearFlags();
  }
  void TearDown() override { ClearFlags(); }
  static void ClearFlags() {
    Manageritem::giay = Manageritem::x2coin = Manageritem::hutcoin = false;
    Manageritem::baycoin = Manageritem::van = Manageritem::baylongcoin = false;
  }
  // Calls the given bar on the display and hands the sequence it returns back to the display to
  // run, so a test can name a bar by its member pointer.
  void Start(Sequence (UImanager::*bar)()) { flow().StartSequence((flow().*bar)()); }
  const Slider& SliderOf(const char* name) const { return *Obj(name).GetComponent<Slider>(); }
  managerdata& profile() const { return *managerdata::manager; }
};

TEST_F(Bars, EachBarLastsItsLevelsTicksAndEndsThePowerUpOnTheRunner) {
  struct Case {
    const char* label;
    Sequence (UImanager::*bar)();
    bool* flag;
    const char* panel;
    const char* slider;
    int (managerdata::*level)() const;
    void (managerdata::*upgrade)(int);
    // The level wanted. The loop passes `upgrade` the difference from the present level, so the
    // second magnet row builds on the profile the first one left.
    int upgradeTo;
    // The bar's whole life, in ticks of a tenth of a second.
    int ticks;
  };
  // The levelled bars follow 100 + 30 x level: 100 at 0, 130 at 1, 160 at 2 and 280 at 6. The
  // board's row raises the sneakers' level to 5 to show that its 300 ticks don't depend on it.
  const Case cases[] = {
      {"magnet at 0", &UImanager::delayslideritemhut, &Manageritem::hutcoin, "panelsliderhut", "timeriteamhut",
       &managerdata::GetDataItemMagnet, &managerdata::SaveDataItemMagnet, 0, 100},
      {"magnet at 6", &UImanager::delayslideritemhut, &Manageritem::hutcoin, "panelsliderhut", "timeriteamhut",
       &managerdata::GetDataItemMagnet, &managerdata::SaveDataItemMagnet, 6, 280},
      {"double coins at 2", &UImanager::delayslideritemx2, &Manageritem::x2coin, "panelsliderx2", "timeriteamx2",
       &managerdata::GetDataItemX2, &managerdata::SaveDataItemX2, 2, 160},
      {"sneakers at 1", &UImanager::delayslideritemgiay, &Manageritem::giay, "panelslidergiay", "timeriteamgiay",
       &managerdata::GetDataItemGiay, &managerdata::SaveDataItemGiay, 1, 130},
      {"board, whatever the levels", &UImanager::delayslideritem, &Manageritem::van, "panelslidervan", "timeriteam",
       &managerdata::GetDataItemGiay, &managerdata::SaveDataItemGiay, 5, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    (profile().*c.upgrade)(c.upgradeTo - (profile().*c.level)());
    Start(c.bar);
    EXPECT_TRUE(*c.flag);
    EXPECT_TRUE(Shown(c.panel));
    EXPECT_TRUE(Shown(c.slider));
    EXPECT_EQ(SliderOf(c.slider).maxValue(), static_cast<float>(c.ticks));
    // Half the bar's life: ticks x 0.05 s is ticks / 2 tenths. For 100 ticks that is 5 s, where
    // the slider should stand near 50.
    GameSeconds(c.ticks * 0.05);
    EXPECT_NEAR(SliderOf(c.slider).value(), c.ticks * 0.5f, 2.0f) << "fills a tick at a time";
    // This stops 0.15 s short of the end and the next step goes 0.15 s past it: 9.85 s and 10.15 s
    // for a bar of 100 ticks.
    GameSeconds(c.ticks * 0.05 - 0.15);
    EXPECT_TRUE(*c.flag) << "still on just before its end";
    GameSeconds(0.3);
    EXPECT_FALSE(*c.flag) << "ended through the runner";
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_FALSE(Shown(c.slider));
  }
  EXPECT_FALSE(Obj("magnet").activeSelf()) << "the runner's props are put away";
}

TEST_F(Bars, ASecondPickupGivesAFullNewLifetimeAfterAFifthOfASecond) {
  for (const bool doubleCoins : {false, true}) {
    SCOPED_TRACE(doubleCoins ? "double coins" : "magnet");
    bool& flag = doubleCoins ? Manageritem::x2coin : Manageritem::hutcoin;
    const auto bar = doubleCoins ? &UImanager::delayslideritemx2 : &UImanager::delayslideritemhut;
    const char* slider = doubleCoins ? "timeriteamx2" : "timeriteamhut";
    Start(bar);
    GameSeconds(6.0);
    Start(bar);
    // The second start switches the power-up off at once, and the new bar switches it on again
    // after the short handover.
    EXPECT_FALSE(flag) << "handed over";
    GameSeconds(0.25);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(Shown(slider));
    // The old bar would stand at 60 or more by now, so two ticks at most can only be a new count.
    EXPECT_LE(SliderOf(slider).value(), 2.0f) << "the bar starts again from empty";
    GameSeconds(9.8);  // 16.05 s from the first
    EXPECT_TRUE(flag);
    GameSeconds(0.3);  // the fresh bar's 10 s are over, well before what was left plus 10 s
    EXPECT_FALSE(flag);
    EXPECT_FALSE(Shown(slider));
  }
}

TEST_F(Bars, ASecondBoardKeepsTheBoardOnAndLastsAFullThirtySeconds) {
  // Passes the difference, so the stock comes to three whatever the profile held.
  managerdata::manager->savevan(3 - managerdata::manager->getvan());
  Playermuving& runner = *Playermuving::player;
  runner.StartSequence(runner.delayfordestroiitemmain());
  GameSeconds(10.0);
  runner.StartSequence(runner.delayfordestroiitemmain());
  GameSeconds(0.3);
  EXPECT_TRUE(Manageritem::van);
  // Any one of the runner's three board objects will do; which one is showing doesn't matter here.
  EXPECT_TRUE(runner.van->activeInHierarchy() || runner.vangirl->activeInHierarchy() || runner.vangau->activeInHierarchy())
      << "the old bar left the board on";
  // Now 39.9 s from the first board, whose own 30 s ran out long ago. The flag still being on
  // shows that the first timer no longer ends it; the second's 30 s are over by 40.3 s.
  GameSeconds(29.6);
  EXPECT_TRUE(Manageritem::van);
  GameSeconds(0.4);
  EXPECT_FALSE(Manageritem::van);
  EXPECT_FALSE(Shown("panelslidervan"));
}

TEST_F(Bars, AHeadstartFlightEndsTheBoardsBarAndIsHeldFullForThreeSeconds) {
  Start(&UImanager::delayslideritem);
  GameSeconds(1.0);
  ASSERT_TRUE(Shown("panelslidervan"));
  Manageritem::baylongcoin = true;  // as the long flight's rise has set it
  Start(&UImanager::delayslideritembay);
  EXPECT_FALSE(Shown("panelslidervan")) << "the flight's bar hides the board's";
  EXPECT_TRUE(Shown("panelsliderbay"));
  EXPECT_EQ(Perencamera::heightDamping, 1.0f) << "the rig follows a rising flight slowly";
  // Longer than one tick of 0.1 s, so the board's own sequence has run once more and could see
  // that it was replaced.
  GameSeconds(0.15);
  EXPECT_FALSE(Manageritem::van) << "the board's bar ended at its next tick";
  EXPECT_FALSE(Shown("panelslidervan"));

  GameSeconds(10.0);
  // An exact comparison: after 10.15 s the bar has to have reached its maximum, not just come near
  // it.
  EXPECT_EQ(SliderOf("timeriteambay").value(), SliderOf("timeriteambay").maxValue()) << "full";
  // 12.85 s into the flight, still inside the hold. The next step, to 13.25 s, passes its end at
  // about 13 s.
  GameSeconds(2.7);
  EXPECT_TRUE(Manageritem::baylongcoin) << "held full";
  EXPECT_TRUE(Shown("panelsliderbay"));
  GameSeconds(0.4);
  EXPECT_FALSE(Manageritem::baylongcoin) << "then the flight ends";
  EXPECT_EQ(Playermuving::speedmuving, 15.0f);
  EXPECT_FALSE(Shown("panelsliderbay"));
}

TEST_F(Bars, AFlightEndedByItsTrailHidesItsBarAtTheNextTick) {
  Manageritem::baylongcoin = true;
  Start(&UImanager::delayslideritembay);
  GameSeconds(2.0);
  // Only the flag is cleared and the bar itself isn't told, so it has to notice at its next tick;
  // 0.12 s leaves room for just one.
  Manageritem::baylongcoin = false;
  GameSeconds(0.12);
  EXPECT_FALSE(Shown("panelsliderbay"));
}

TEST_F(Bars, ADeathWithSeveralPowerUpsHidesEveryBarWithinATick) {
  Start(&UImanager::delayslideritemhut);
  Start(&UImanager::delayslideritemx2);
  Start(&UImanager::delayslideritemgiay);
  Start(&UImanager::delayslideritem);
  GameSeconds(2.0);
  // Each panel must be showing first, or finding it hidden at the end would prove nothing.
  for (const char* panel : {"panelsliderhut", "panelsliderx2", "panelslidergiay", "panelslidervan"})
    ASSERT_TRUE(Shown(panel)) << panel;
  // The revive offer's start: every power-up cleared, the sliders stopped.
  Manageritem::mngitem->DeleteAllItemWendie();
  // This disables the sliders at once, while the panels are given until their bars' next tick,
  // hence the wait before they are checked.
  flow().DeleteAllSlider();
  for (const char* slider : {"timeriteamhut", "timeriteamx2", "timeriteamgiay", "timeriteam", "timeriteambay"})
    EXPECT_FALSE(Obj(slider).GetComponent<Slider>()->enabled()) << slider;
  GameSeconds(0.11);
  for (const char* panel : {"panelsliderhut", "panelsliderx2", "panelslidergiay", "panelslidervan"})
    EXPECT_FALSE(Shown(panel)) << panel;
}

TEST_F(Bars, NoTickPassesWhilePaused) {
  Start(&UImanager::delayslideritemhut);
  GameSeconds(1.0);
  const float shown = SliderOf("timeriteamhut").value();
  world->time().timeScale = 0.0f;
  // Counted in frames, because game time stands still at a time scale of 0 and a wait in game
  // seconds would have nothing to measure.
  Frames(120);
  EXPECT_EQ(SliderOf("timeriteamhut").value(), shown);
  world->time().timeScale = 1.0f;
}

}  // namespace
}  // namespace lr::test
