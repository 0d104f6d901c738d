// The characters and boards shop played through the console with clicks and drags: the
// label rule on each page, buying and selecting, the centring at the marker's edge, and one
// choice of character shared with the character-select screen.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/console_process.h"
#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

constexpr double kStripY = 710;     // the strip's middle on the 1080 x 1920 screen
constexpr double kMarkerX = 540;
constexpr double kSpacing = 300;    // between two icons

class LooksConsoleTest : public ::testing::Test {
 protected:
  ConsoleProcess Start() { return ConsoleProcess({"--data-dir", data.Path().string()}); }
  static std::string Cost(ConsoleProcess& game) { return game.Send("get cost")["text"].text; }
  static JsonValue Stored(ConsoleProcess& game, const std::string& key) { return game.Send("store get " + key)["value"]; }
  static void Click(ConsoleProcess& game, const std::string& name) {
    ASSERT_TRUE(game.Send("click " + name).ok()) << name;
    game.Send("step 3");
  }
  static void OpenLooks(ConsoleProcess& game) {
    game.Send("run 5.3");
    Click(game, "Play_Btn");
    Click(game, "backcameratobehigh");
    ASSERT_TRUE(game.Send("get Canvatbuyshop")["active"].boolean);
  }
  static std::string Point(double x) { return std::to_string(x) + " " + std::to_string(kStripY); }
  // A finger slides the strip by `by` and holds still before it lets go: no fling, it settles.
  static void Slide(ConsoleProcess& game, double by) {
    game.Send("pointer down " + Point(kMarkerX));
    game.Send("step 1");
    for (int i = 1; i <= 10; ++i) {
      game.Send("pointer move " + Point(kMarkerX + by * i / 10.0));
      game.Send("step 1");
    }
    for (int i = 0; i < 5; ++i) {
      game.Send("pointer move " + Point(kMarkerX + by));
      game.Send("step 1");
    }
    game.Send("pointer up " + Point(kMarkerX + by));
    game.Send("run 2");
  }
  TempDir data;
};

TEST_F(LooksConsoleTest, ANewPlayersBoardIsSelectedAndTheNextOneShowsItsPrice) {
  ConsoleProcess game = Start();
  game.Send("store set coin 46999");
  OpenLooks(game);
  EXPECT_EQ(Cost(game), "SELECTED") << "vanchinh, owned and chosen, is centred";
  Slide(game, -kSpacing);
  EXPECT_EQ(game.Send("get panebuyvan/vantron")["pos"].items[0].number, kMarkerX);
  EXPECT_EQ(Cost(game), "47000");
  EXPECT_TRUE(game.Send("get playeritem/vantron")["active"].boolean) << "its large preview";
  EXPECT_FALSE(game.Send("get playeritem/vanchinh")["active"].boolean);

  Click(game, "ClicBuyvan");  // one coin short
  EXPECT_EQ(Stored(game, "coin").number, 46999);
  EXPECT_EQ(Stored(game, "vantron").number, 0);
  EXPECT_EQ(Cost(game), "47000");

  game.Send("store set coin 47000");
  Click(game, "ClicBuyvan");
  EXPECT_EQ(Stored(game, "coin").number, 0);
  EXPECT_EQ(Stored(game, "vantron").number, 1);
  EXPECT_EQ(Stored(game, "selectedvan").text, "vantron");
  EXPECT_EQ(Cost(game), "SELECTED");
  EXPECT_EQ(game.Send("get cointxtlooks")["text"].text, "0");

  Slide(game, kSpacing);  // back to the first board: owned, not chosen now
  EXPECT_EQ(Cost(game), "SELECT");
  Click(game, "ClicBuyvan");
  EXPECT_EQ(Stored(game, "selectedvan").text, "vanchinh");
  EXPECT_EQ(Stored(game, "coin").number, 0);
}

TEST_F(LooksConsoleTest, AnOwnedCharacterIsSelectedWithoutChargingAndTheSelectScreenFollows) {
  ConsoleProcess game = Start();
  game.Send("store set coin 100000");
  game.Send("store set nvgau 1");
  OpenLooks(game);
  Click(game, "BTNbuyCharacter");
  EXPECT_EQ(Cost(game), "SELECTED") << "nvgirl, the first-launch character, is centred";
  Slide(game, -2 * kSpacing);
  EXPECT_EQ(Cost(game), "SELECT");
  Click(game, "ClicBuyvan");
  EXPECT_EQ(Cost(game), "SELECTED");
  EXPECT_EQ(Stored(game, "nowcharacter").text, "nvgau");
  EXPECT_EQ(Stored(game, "Player").number, 2) << "the character-select screen's index of the same choice";
  EXPECT_EQ(Stored(game, "coin").number, 100000);
}

TEST_F(LooksConsoleTest, ATappedCharacterIconIsTheOneTheButtonBuys) {
  ConsoleProcess game = Start();
  game.Send("store set coin 95000");
  OpenLooks(game);
  Click(game, "BTNbuyCharacter");
  ASSERT_TRUE(game.Send("tap " + Point(kMarkerX + kSpacing)).ok());  // nvchinh, beside the centred one
  game.Send("step 3");
  EXPECT_EQ(Cost(game), "95000");
  EXPECT_TRUE(game.Send("get playeritemCharacter/nvchinh")["active"].boolean);
  Click(game, "ClicBuyvan");
  EXPECT_EQ(Stored(game, "nvchinh").number, 1);
  EXPECT_EQ(Stored(game, "nowcharacter").text, "nvchinh");
  EXPECT_EQ(Stored(game, "Player").number, 1);
  EXPECT_EQ(Stored(game, "coin").number, 0);
}

TEST_F(LooksConsoleTest, AnIconAFifthOfAUnitFromTheMarkerIsNotCentred) {
  ConsoleProcess game = Start();
  OpenLooks(game);
  ASSERT_EQ(Cost(game), "SELECTED");
  game.Send("pointer down " + Point(kMarkerX));
  game.Send("step 1");
  game.Send("pointer move " + Point(kMarkerX - kSpacing + 0.2));  // vantron 0.2 right of the marker
  game.Send("step 1");
  EXPECT_NEAR(game.Send("get panebuyvan/vantron")["pos"].items[0].number, kMarkerX + 0.2, 1e-4);
  EXPECT_EQ(Cost(game), "SELECTED") << "no icon is centred: the label stays";
  game.Send("pointer move " + Point(kMarkerX - kSpacing + 0.1));
  game.Send("step 1");
  EXPECT_EQ(Cost(game), "47000");
  game.Send("pointer up " + Point(kMarkerX - kSpacing + 0.1));
}

TEST_F(LooksConsoleTest, AFlingGlidesOnAndComesToRestOnAnIcon) {
  ConsoleProcess game = Start();
  OpenLooks(game);
  game.Send("pointer down " + Point(kMarkerX + 200));
  game.Send("step 1");
  game.Send("pointer move " + Point(kMarkerX + 120));
  game.Send("step 1");
  game.Send("pointer move " + Point(kMarkerX + 40));
  game.Send("step 1");
  game.Send("pointer up " + Point(kMarkerX + 40));
  game.Send("step 1");
  game.Send("run 3");
  // Let go 160 along, it carries on past the next icon and stops on the last one.
  EXPECT_EQ(game.Send("get panebuyvan/vancamap")["pos"].items[0].number, kMarkerX);
  EXPECT_EQ(Cost(game), "99000");
}

}  // namespace
}  // namespace lr::test
