// The game's screens played through the console as a player plays them: the loading bar,
// Play on the title, the menu, the run button, swipes in the run; and the language chosen in
// the settings, kept for the next start of the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/app/console_process.h"
#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

class FlowConsoleTest : public ::testing::Test {
 protected:
  ConsoleProcess Start() { return ConsoleProcess({"--data-dir", data.Path().string()}); }
  // The game scene's interface comes with the game's builder of the scene.
  void RequireInterface(ConsoleProcess& game) {
    if (!game.Send("get UImanager").ok()) GTEST_SKIP() << "this build's game scene has no interface";
  }
  static std::string Text(ConsoleProcess& game, const std::string& name) { return game.Send("get " + name)["text"].text; }
  TempDir data;
};

TEST_F(FlowConsoleTest, FromTheLoadingBarThroughTheMenuIntoARun) {
  ConsoleProcess game = Start();
  RequireInterface(game);
  game.Send("step 1");  // the controller starts with the first frame
  JsonValue state = game.Send("state");
  EXPECT_EQ(Panels(state), std::vector<std::string>{"paneloading"});
  EXPECT_FALSE(game.Send("click Play_Btn").ok()) << "the title is not shown yet";

  game.Send("run 2.5");
  const double midway = game.Send("get Filler")["fill"].number;
  EXPECT_GT(midway, 0.4);
  EXPECT_LT(midway, 0.6);
  game.Send("run 2.7");
  EXPECT_NEAR(game.Send("get Filler")["fill"].number, 0.99, 1e-6);
  EXPECT_EQ(Panels(game.Send("state")), std::vector<std::string>{"Main"});

  ASSERT_TRUE(game.Send("store set coin 420").ok());
  ASSERT_TRUE(game.Send("click Play_Btn").ok());
  game.Send("step 2");
  EXPECT_EQ(Panels(game.Send("state")), std::vector<std::string>{"panelmain"});
  EXPECT_EQ(Text(game, "showcoin"), "420");
  EXPECT_EQ(Text(game, "showkey"), "0");
  EXPECT_EQ(Text(game, "playtext"), "RUN");

  ASSERT_TRUE(game.Send("click play").ok());
  game.Send("step 2");
  state = game.Send("state");
  EXPECT_EQ(Panels(state), std::vector<std::string>{"panelcoin"});
  EXPECT_FALSE(state["isplay"].boolean);
  game.Send("run 1");
  state = game.Send("state");
  EXPECT_TRUE(state["isplay"].boolean);

  // The first run on a device is the tutorial road: its first obstacle stands in the
  // middle lane. Its hint holds the game, as long as it takes, until the swipe it shows;
  // only that swipe acts, and it takes the runner past the obstacle.
  for (int i = 0; i < 40 && !game.Send("get howtoplayright")["active"].boolean; ++i) game.Send("run 0.1");
  ASSERT_TRUE(game.Send("get howtoplayright")["active"].boolean) << "the first hint";
  state = game.Send("state");
  EXPECT_EQ(state["timeScale"].number, 0.0) << "held";
  const double heldAt = state["runner"]["pos"].items[2].number;
  game.Send("run 4");
  ASSERT_TRUE(game.Send("swipe left").ok());
  game.Send("run 0.5");
  state = game.Send("state");
  EXPECT_TRUE(state["isplay"].boolean) << "nothing runs on while the hint waits";
  EXPECT_EQ(state["runner"]["pos"].items[2].number, heldAt);
  EXPECT_NEAR(state["runner"]["pos"].items[0].number, 0.0, 0.05) << "the other way does nothing";
  EXPECT_TRUE(game.Send("get howtoplayright")["active"].boolean);
  ASSERT_TRUE(game.Send("swipe right").ok());
  game.Send("run 1.5");
  EXPECT_FALSE(game.Send("get howtoplayright")["active"].boolean);
  state = game.Send("state");
  ASSERT_TRUE(state["isplay"].boolean) << "past the first obstacle";
  EXPECT_GT(state["runner"]["pos"].items[2].number, 20.0);
  EXPECT_NEAR(std::abs(state["runner"]["pos"].items[0].number), 2.5, 0.05) << "one lane over";
  EXPECT_NEAR(state["timeScale"].number, 0.6, 1e-6) << "the first run on this device";
  EXPECT_GT(state["score"].number, 0);
  EXPECT_EQ(std::stoi(Text(game, "cointxt")), static_cast<int>(state["score"].number));  // zero-padded
  EXPECT_EQ(std::stoi(Text(game, "coinmain")), static_cast<int>(state["coins"].number));
  EXPECT_EQ(Text(game, "gettex"), "000");
  EXPECT_TRUE(game.Send("get pause")["active"].boolean);
  EXPECT_TRUE(game.Send("quit").ok());
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(FlowConsoleTest, ArabicChosenInTheSettingsIsTheLanguageOfTheNextStart) {
  {
    ConsoleProcess game = Start();
    RequireInterface(game);
    EXPECT_EQ(game.Send("store get Language")["value"].kind, JsonValue::Kind::Null);
    game.Send("run 5.2");
    ASSERT_TRUE(game.Send("click Play_Btn").ok());
    game.Send("step 2");
    ASSERT_TRUE(game.Send("click cliconthesetting").ok());
    game.Send("step 2");
    EXPECT_EQ(Panels(game.Send("state")), (std::vector<std::string>{"panelmain", "showsetting"}));
    EXPECT_EQ(Text(game, "showsown"), "Sound On");
    ASSERT_TRUE(game.Send("click Check_Language_Arabic").ok());
    game.Send("step 2");
    EXPECT_EQ(game.Send("store get Language")["value"].number, 1);
    EXPECT_EQ(Text(game, "settingsheading"), "الإعدادات");
    ASSERT_TRUE(game.Send("click closeonthesetting").ok());
    game.Send("step 2");
    EXPECT_EQ(Text(game, "playtext"), "انطلق");
    EXPECT_TRUE(game.Send("quit").ok());
  }
  ConsoleProcess game = Start();
  game.Send("step 1");
  EXPECT_EQ(Text(game, "loadingtext"), "جارٍ التحميل...");
  game.Send("run 5.2");
  EXPECT_EQ(Text(game, "Play_Btntext"), "العب");
  ASSERT_TRUE(game.Send("click Play_Btn").ok());
  game.Send("step 2");
  EXPECT_EQ(Text(game, "playtext"), "انطلق");
  EXPECT_EQ(Text(game, "ShowHighscor3D"), "أعلى نتيجة");
}

TEST_F(FlowConsoleTest, QuitInTheSettingsEndsTheProgram) {
  ConsoleProcess game = Start();
  RequireInterface(game);
  game.Send("run 5.2");
  ASSERT_TRUE(game.Send("click Play_Btn").ok());
  game.Send("step 2");
  ASSERT_TRUE(game.Send("click cliconthesetting").ok());
  game.Send("step 2");
  ASSERT_TRUE(game.Send("click ExitGame").ok());
  const JsonValue stepped = game.Send("step 60");  // the tap lands within a few frames
  EXPECT_LT(stepped["frame"].number, 316 + 60) << "the frames stop at the quit";
  EXPECT_EQ(game.Wait(), 0) << "the game ends on its own, its input still open";
}

}  // namespace
}  // namespace lr::test
