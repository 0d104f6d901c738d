// The mystery box in the game scene: its close gate of 2 s from the last tap, its open gate of
// 5 s, one prize a showing, the box bought in the shop going back to the shop and the one
// found in a run going on to the results, the four prizes' shares, and the sparkle.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/animation.h"
#include "screens/UiBoxEffct.h"
#include "tests/screens/flow_world.h"

namespace lr::test {
namespace {

class Box : public FlowWorld {
 protected:
  // Past the menu, which a run's end and the shop both leave hidden.
  void SetUp() override {
    LoadToMenu();
    flow().panelmain->SetActive(false);
    world->time().timeScale = 1.0f;
  }
  // What the profile holds of each prize.
  struct Wealth {
    int coins, boards, keys;
    bool operator==(const Wealth&) const = default;
  };
  static Wealth Held() {
    const managerdata& p = *managerdata::manager;
    return {p.Getcoin(), p.getvan(), p.getkey()};
  }
  // The box screen, once the box has come up.
  void OpenBox(bool fromShop) {
    flow().buyitemboxintheshop = fromShop;
    flow().openbox();
    GameSeconds(0.5);
  }
  Animator& BoxAnimation() const { return *flow().gameObject().GetComponent<Animator>(); }
};

TEST_F(Box, ItClosesTwoSecondsAfterTheLastTapOnIt) {
  OpenBox(true);
  EXPECT_TRUE(Shown("panelbox"));
  EXPECT_TRUE(BoxAnimation().enabled());
  EXPECT_TRUE(BoxAnimation().GetBool("box"));
  Click("tabtothebox");
  EXPECT_TRUE(BoxAnimation().GetBool("open"));
  EXPECT_TRUE(Shown("yourrandumitembox"));
  EXPECT_TRUE(Shown("showtexbox"));
  EXPECT_TRUE(Shown("imgshow")) << "the sparkle";
  GameSeconds(1.5);
  Click("tabtoclosebox");
  EXPECT_TRUE(Shown("panelbox")) << "too soon";
  Click("tabtothebox");  // cannot open again, but holds the box 2 s more
  GameSeconds(1.7);
  Click("tabtoclosebox");
  EXPECT_TRUE(Shown("panelbox")) << "3.2 s after opening, 1.7 s after the last tap";
  GameSeconds(0.35);
  Click("tabtoclosebox");
  EXPECT_FALSE(Shown("panelbox"));
  EXPECT_FALSE(Shown("yourrandumitembox"));
  EXPECT_FALSE(Shown("imgshow"));
  EXPECT_FALSE(BoxAnimation().enabled());
  EXPECT_FALSE(BoxAnimation().GetBool("box"));
}

TEST_F(Box, ItPaysOncePerShowingAndOpensAgainOnlyFiveSecondsLater) {
  OpenBox(true);
  const Wealth before = Held();
  Click("tabtothebox");
  const Wealth paid = Held();
  EXPECT_NE(paid, before);
  GameSeconds(6.0);
  Click("tabtothebox");
  EXPECT_EQ(Held(), paid) << "a box left on screen pays once";
  GameSeconds(2.1);
  Click("tabtoclosebox");
  ASSERT_FALSE(Shown("panelbox"));

  // A second box bought at once: the 5 s from the last opening are over, so it opens.
  OpenBox(true);
  EXPECT_TRUE(BoxAnimation().IsInState("show")) << "it comes up shut";
  Click("tabtothebox");
  EXPECT_NE(Held(), paid);
  GameSeconds(2.1);
  Click("tabtoclosebox");

  // A third within 5 s of the second opening stays shut.
  OpenBox(true);
  const Wealth third = Held();
  Click("tabtothebox");
  EXPECT_EQ(Held(), third);
  EXPECT_FALSE(Shown("yourrandumitembox"));
}

TEST_F(Box, ABoxFromTheShopGoesBackToTheShopAndOneFromARunToTheResults) {
  OpenBox(true);
  Click("tabtothebox");
  GameSeconds(2.1);
  Click("tabtoclosebox");
  EXPECT_FALSE(flow().buyitemboxintheshop);
  GameSeconds(1.5);
  EXPECT_FALSE(Shown("panellost")) << "no game-over screen from the shop";

  GameSeconds(5.0);
  OpenBox(false);  // found in a run
  Click("tabtothebox");
  GameSeconds(2.1);
  Click("tabtoclosebox");
  EXPECT_TRUE(Shown("panellost")) << "the run's results follow";
}

TEST_F(Box, TheFourPrizesComeOutAboutEquallyOften) {
  std::map<std::string, int> seen;
  constexpr int kDraws = 2000;
  for (int i = 0; i < kDraws; ++i) {
    const Wealth before = Held();
    flow().randumiteminthebox();
    const Wealth after = Held();
    const std::string prize = WordsOf("yourrandumitembox");
    ++seen[prize];
    const Wealth expected = prize == "Get 500 coin"     ? Wealth{before.coins + 500, before.boards, before.keys}
                            : prize == "Get 1000 coin"  ? Wealth{before.coins + 1000, before.boards, before.keys}
                            : prize == "x3 skateboard"  ? Wealth{before.coins, before.boards + 3, before.keys}
                            : prize == "x1 Key revival" ? Wealth{before.coins, before.boards, before.keys + 1}
                                                        : Wealth{-1, -1, -1};
    ASSERT_EQ(after, expected) << prize;
  }
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& [prize, count] : seen) EXPECT_NEAR(count, kDraws / 4, 90) << prize;
}

TEST_F(Box, ThePrizeReadsInArabicWhenChosen) {
  flow().Check_Language_Arabic();  // the settings' choice
  for (int i = 0; i < 40; ++i) {
    flow().randumiteminthebox();
    EXPECT_TRUE(ArabicShaper::HasArabic(WordsOf("yourrandumitembox"))) << WordsOf("yourrandumitembox");
  }
}

TEST(SparkSpeed, SlowDrawsBecomeTen) {
  struct Case {
    int draw, speed;
  };
  for (const Case c : {Case{-15, -15}, Case{-2, -2}, Case{-1, 10}, Case{0, 10}, Case{1, 10}, Case{2, 2}, Case{14, 14}})
    EXPECT_EQ(SparkSpeed(c.draw), c.speed) << c.draw;
}

TEST_F(Box, TheSparkleEmitsSparksThatDriftAndGo) {
  OpenBox(true);
  Click("tabtothebox");
  GameObject& emitter = Obj("imgshow");
  GameSeconds(1.0);
  const int sparks = emitter.childCount();
  EXPECT_GE(sparks, 8);
  EXPECT_LE(sparks, 11) << "one each 0.1 s";
  GameObject& spark = *emitter.child(0);
  EXPECT_EQ(spark.tag(), "bum");
  const UiBoxEffct& drift = *spark.GetComponent<UiBoxEffct>();
  EXPECT_GE(std::abs(drift.speedx), 2.0f);
  EXPECT_GE(std::abs(drift.speedy), 2.0f);
  const Vec3 at = spark.transform().position();
  Frames(3);
  EXPECT_NEAR(spark.transform().position().x - at.x, 3.0f * drift.speedx, 1e-3f) << "so much a frame";
  GameSeconds(1.0);
  int alive = 0;
  for (int i = 0; i < emitter.childCount(); ++i) alive += !emitter.child(i)->destroyed();
  EXPECT_LE(alive, 16) << "each goes after 1.5 s";
}

}  // namespace
}  // namespace lr::test
