// Every screen by keys alone, through the console's `key`: the arrows walk the focus ring to a
// button and Return presses it, Escape goes back; the controls panel remaps a move, refuses a
// key another move has, resets, and the profile keeps the choice across a restart.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/app/console_process.h"
#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

class KeysConsoleTest : public ::testing::Test {
 protected:
  ConsoleProcess Start() { return ConsoleProcess({"--data-dir", data.Path().string()}); }
  static std::string Focus(ConsoleProcess& game) { return game.Send("state")["focus"].text; }
  static bool Active(ConsoleProcess& game, const std::string& name) { return game.Send("get " + name)["active"].boolean; }
  static std::string Text(ConsoleProcess& game, const std::string& name) { return game.Send("get " + name)["text"].text; }
  static void Key(ConsoleProcess& game, const std::string& key, int frames = 4) {
    ASSERT_TRUE(game.Send("key " + key).ok()) << key;
    game.Send("step " + std::to_string(frames));
  }
  // Walks the ring onto `name` with the arrows (towards it on screen, the longer way first)
  // and presses it with Return. False when the arrows cannot get there.
  static bool Press(ConsoleProcess& game, const std::string& name) {
    if (!WalkTo(game, name)) return false;
    Key(game, "Return");
    return true;
  }
  static bool WalkTo(ConsoleProcess& game, const std::string& name) {
    std::set<std::string> tried;  // a widget and a way already taken from it
    std::string trail;
    for (int i = 0; i < 60; ++i) {
      const std::string at = Focus(game);
      trail += at + " ";
      if (at.empty()) {
        Key(game, "Down", 1);  // the first key shows the ring
        continue;
      }
      if (at == name) return true;
      const JsonValue from = game.Send("get " + at)["centre"];
      const JsonValue to = game.Send("get " + name)["centre"];
      if (to.items.size() < 2 || from.items.size() < 2) {
        game.Send("step 2");  // not laid out yet
        continue;
      }
      const double dx = to[0].number - from[0].number, dy = to[1].number - from[1].number;
      // The ways that lead closer first; each way from each widget once, so a dead end is left.
      const struct {
        const char* key;
        double towards;
      } ways[] = {{"Right", dx}, {"Left", -dx}, {"Up", dy}, {"Down", -dy}};
      const char* way = nullptr;
      double best = 0.0;
      for (const auto& w : ways)
        if (!tried.count(at + "|" + w.key) && (!way || w.towards > best)) {
          way = w.key;
          best = w.towards;
        }
      if (!way) break;
      tried.insert(at + "|" + way);
      Key(game, way, 1);
    }
    ADD_FAILURE() << "the arrows did not reach " << name << ": " << trail;
    return false;
  }
  static void ToMenu(ConsoleProcess& game) {
    game.Send("run 5.3");
    for (int i = 0; i < 100 && !Active(game, "Play_Btn"); ++i) game.Send("run 0.5");
    Key(game, "Return");  // the title's one button, pressed at once
    ASSERT_TRUE(Active(game, "panelmain"));
  }

  TempDir data;
};

TEST_F(KeysConsoleTest, EveryMenuScreenOpensAndClosesByKeys) {
  ConsoleProcess game = Start();
  game.Send("store set coin 5000");
  ToMenu(game);
  // From the menu: the button, what it shows, the keys that close it, what is shown then.
  const struct {
    const char* button;
    const char* opens;
    const char* closeWith;  // a button to press, or "Escape"
  } screens[] = {
      {"cliconthesetting", "showsetting", "Escape"},
      {"cliconthesetting", "showsetting", "closeonthesetting_2"},
      {"btnopenshopinthemain", "shoppanel", "Escape"},
      {"btnopenshopinthemain", "shoppanel", "CloseShop"},
      {"backcameratobehigh", "Canvatbuyshop", "Escape"},
      {"btnbuyvan", "showbuyvaninthemain", "Escape"},
      {"btnbuyvan", "showbuyvaninthemain", "closebuyvan"},
      {"ShowMenu", "Menu", "Escape"},
      {"ShowMenu", "Menu", "CloseMenu"},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(std::string(s.button) + " then " + s.closeWith);
    ASSERT_TRUE(Press(game, s.button));
    game.Send("step 30");
    EXPECT_TRUE(Active(game, s.opens));
    if (std::string(s.closeWith) == "Escape")
      Key(game, "Escape", 30);
    else
      ASSERT_TRUE(Press(game, s.closeWith));
    game.Send("step 30");
    EXPECT_FALSE(Active(game, s.opens));
    EXPECT_TRUE(Active(game, "panelmain"));
  }

  // Buttons inside the screens: the settings' switches, the shop's purchase, the board popup's.
  ASSERT_TRUE(Press(game, "cliconthesetting"));
  const std::string sound = Text(game, "showsown");
  ASSERT_TRUE(Press(game, "changesound"));
  EXPECT_NE(Text(game, "showsown"), sound);
  ASSERT_TRUE(Press(game, "changesound"));
  EXPECT_EQ(Text(game, "showsown"), sound);
  ASSERT_TRUE(Press(game, "Check_Language_Arabic"));
  EXPECT_EQ(game.Send("store get Language")["value"].number, 1);
  ASSERT_TRUE(Press(game, "Check_Language_English"));
  EXPECT_EQ(game.Send("store get Language")["value"].number, 0);
  Key(game, "Pad B");
  EXPECT_FALSE(Active(game, "showsetting"));
  const double boards = game.Send("store get van")["value"].number;
  ASSERT_TRUE(Press(game, "btnbuyvan"));
  ASSERT_TRUE(Press(game, "clicthebtnbuyvan"));
  EXPECT_EQ(game.Send("store get van")["value"].number, boards + 1) << "a board bought by keys";
  Key(game, "Escape");

  // The looks shop's strip: right moves it by one icon, and the centring follows.
  ASSERT_TRUE(Press(game, "backcameratobehigh"));
  game.Send("run 1");
  ASSERT_TRUE(Active(game, "Canvatbuyshop"));
  const std::string first = Text(game, "ClicBuyvan/cost");
  ASSERT_TRUE(WalkTo(game, "panebuyall")) << "the strip takes the focus";
  Key(game, "Right", 60);
  EXPECT_NE(Text(game, "ClicBuyvan/cost"), first) << "the next board is centred";
  Key(game, "Left", 60);
  EXPECT_EQ(Text(game, "ClicBuyvan/cost"), first);
  Key(game, "Escape", 30);
  EXPECT_TRUE(Active(game, "panelmain"));

  // The reward scenes, from the rewards menu, and back by Escape.
  for (const char* loader : {"LoadDaily", "LoadActive", "LoadTime"}) {
    SCOPED_TRACE(loader);
    ASSERT_TRUE(Press(game, "ShowMenu"));
    ASSERT_TRUE(Press(game, loader));
    game.Send("run 1");
    EXPECT_NE(game.Send("state")["scene"].text, "mainlv");
    Key(game, "Escape", 10);
    game.Send("run 5.3");
    ASSERT_EQ(game.Send("state")["scene"].text, "mainlv");
    ToMenu(game);
  }
  ASSERT_TRUE(Press(game, "ShowMenu"));
  ASSERT_TRUE(Press(game, "ShowReward_Panel"));
  EXPECT_TRUE(Active(game, "Reward_Panel"));
  Key(game, "Escape");
  EXPECT_FALSE(Active(game, "Reward_Panel"));
  EXPECT_TRUE(Active(game, "Menu")) << "back on the rewards menu";
  Key(game, "Escape");

  // The character-select scene: right shows the next runner, Escape goes back.
  ASSERT_TRUE(Press(game, "CharacterScreen"));
  game.Send("run 1");
  ASSERT_EQ(game.Send("state")["scene"].text, "character");
  const std::string runner = Text(game, "NameText");
  Key(game, "Right");
  Key(game, "Right");
  EXPECT_NE(Text(game, "NameText"), runner);
  Key(game, "Left");
  Key(game, "Left");
  EXPECT_EQ(Text(game, "NameText"), runner);
  Key(game, "Escape", 10);
  game.Send("run 1");
  EXPECT_EQ(game.Send("state")["scene"].text, "mainlv");
}

TEST_F(KeysConsoleTest, AMysteryBoxBoughtAndOpenedByKeys) {
  ConsoleProcess game = Start();
  game.Send("store set coin 500");
  ToMenu(game);
  ASSERT_TRUE(Press(game, "btnopenshopinthemain"));
  ASSERT_TRUE(Press(game, "OpenBigMenuMysteryBox"));
  game.Send("run 0.3");
  ASSERT_TRUE(Press(game, "ClicBuyMysteryBox"));
  ASSERT_TRUE(Active(game, "panelbox"));
  ASSERT_TRUE(Press(game, "tabtothebox"));
  game.Send("run 2.2");
  const double paid = game.Send("store get coin")["value"].number + game.Send("store get van")["value"].number +
                      game.Send("store get key")["value"].number;
  EXPECT_GT(paid, 0) << "the box paid its prize";
  ASSERT_TRUE(Press(game, "tabtoclosebox"));
  EXPECT_FALSE(Active(game, "panelbox"));
  EXPECT_TRUE(Active(game, "shoppanel"));
}

TEST_F(KeysConsoleTest, ARunByKeysPausesResumesAndEndsOnTheGameOverScreen) {
  ConsoleProcess game = Start();
  game.Send("store set key 5");
  game.Send("store set hd 1");  // past the first run's lesson
  ToMenu(game);
  ASSERT_TRUE(Press(game, "play"));
  game.Send("run 2");
  ASSERT_TRUE(game.Send("state")["isplay"].boolean);
  EXPECT_EQ(Focus(game), "") << "no ring in a run";
  Key(game, "Escape");
  ASSERT_TRUE(Active(game, "panelpause")) << "Escape is still the pause";
  const double z = game.Send("state")["runner"]["pos"][2].number;
  Key(game, "Escape");
  game.Send("run 3.5");
  EXPECT_FALSE(Active(game, "panelpause"));
  EXPECT_GT(game.Send("state")["runner"]["pos"][2].number, z) << "resumed";

  // Run into whatever comes: the revive offer, paid with keys by keys; then the game over.
  bool offered = false;
  for (int i = 0; i < 120 && !offered; ++i) {
    game.Send("run 0.5");
    offered = Active(game, "panelseleckey");
  }
  ASSERT_TRUE(offered);
  ASSERT_TRUE(Press(game, "ontheseleckey"));
  game.Send("run 4");
  EXPECT_TRUE(game.Send("state")["isplay"].boolean) << "revived";
  EXPECT_EQ(game.Send("store get key")["value"].number, 4);
  bool over = false;
  for (int i = 0; i < 240 && !over; ++i) {
    game.Send("run 0.5");
    if (Active(game, "panelseleckey")) game.Send("run 8");  // no keys pressed: the offer runs out
    if (Active(game, "panelbox") && Active(game, "tabtothebox")) {
      ASSERT_TRUE(Press(game, "tabtothebox"));
    }
    if (Active(game, "panelbox") && Active(game, "tabtoclosebox")) {
      ASSERT_TRUE(Press(game, "tabtoclosebox"));
    }
    if (Active(game, "newcoinmaxmung") && Active(game, "tabtabcontinued")) Key(game, "Return");
    over = Active(game, "panellost") && Active(game, "playAgain");
  }
  ASSERT_TRUE(over);
  ASSERT_TRUE(Press(game, "playAgain"));
  game.Send("run 2");
  EXPECT_TRUE(game.Send("state")["isplay"].boolean) << "a new run by Return";
}

TEST_F(KeysConsoleTest, AMoveRemappedIsKeptAcrossARestartAClashIsRefusedAndResetRestores) {
  {
    ConsoleProcess game = Start();
    ToMenu(game);
    ASSERT_TRUE(Press(game, "cliconthesetting"));
    ASSERT_TRUE(Press(game, "OpenControls"));
    ASSERT_TRUE(Active(game, "controlspanel"));
    EXPECT_EQ(Text(game, "bind_jump_1text"), "Up");

    ASSERT_TRUE(Press(game, "bind_jump_1"));
    EXPECT_EQ(Text(game, "bind_jump_1text"), "...");
    Key(game, "Escape");
    EXPECT_EQ(Text(game, "bind_jump_1text"), "Up") << "Escape cancels the capture";
    EXPECT_TRUE(Active(game, "controlspanel")) << "and does not close the panel";

    ASSERT_TRUE(Press(game, "bind_jump_1"));
    Key(game, "Left");
    EXPECT_EQ(Text(game, "bind_jump_1text"), "Up") << "left's key is refused";
    EXPECT_EQ(Text(game, "controlsmessage"), "Left already does LEFT");

    ASSERT_TRUE(Press(game, "bind_jump_1"));
    Key(game, "J");
    EXPECT_EQ(Text(game, "bind_jump_1text"), "J");
    ASSERT_TRUE(Press(game, "bind_board_pad"));
    Key(game, "Space");
    EXPECT_EQ(Text(game, "controlsmessage"), "That is a key: press a gamepad button");
    Key(game, "Pad Y");
    EXPECT_EQ(Text(game, "bind_board_padtext"), "Pad Y");
    EXPECT_EQ(game.Send("store get bind_jump_1")["value"].text, "J");
    Key(game, "Escape");
    EXPECT_FALSE(Active(game, "controlspanel"));
    EXPECT_TRUE(Active(game, "showsetting")) << "back on the settings";
    game.Send("store set hd 1");  // past the first run's lesson, so the next run reads every key
    game.Send("quit");
  }
  {
    ConsoleProcess game = Start();
    ToMenu(game);
    ASSERT_TRUE(Press(game, "cliconthesetting"));
    ASSERT_TRUE(Press(game, "OpenControls"));
    EXPECT_EQ(Text(game, "bind_jump_1text"), "J") << "kept in the profile";
    EXPECT_EQ(Text(game, "bind_board_padtext"), "Pad Y");
    Key(game, "Escape");
    Key(game, "Escape");
    ASSERT_TRUE(Press(game, "play"));
    game.Send("run 2");
    ASSERT_TRUE(game.Send("state")["isplay"].boolean);
    Key(game, "J", 15);
    EXPECT_GT(game.Send("state")["runner"]["pos"][1].number, 1.2) << "J jumps now";
    game.Send("run 1.5");
    Key(game, "Up", 15);
    EXPECT_LT(game.Send("state")["runner"]["pos"][1].number, 0.9) << "and Up no longer does";
    game.Send("quit");
  }
  {
    ConsoleProcess game = Start();
    ToMenu(game);
    ASSERT_TRUE(Press(game, "cliconthesetting"));
    ASSERT_TRUE(Press(game, "OpenControls"));
    ASSERT_TRUE(Press(game, "ResetControls"));
    EXPECT_EQ(Text(game, "bind_jump_1text"), "Up");
    EXPECT_EQ(Text(game, "bind_board_padtext"), "Pad A");
    EXPECT_EQ(game.Send("store get bind_jump_1")["value"].text, "Up");
    game.Send("quit");
  }
  {
    // A profile whose keys clash starts on the defaults.
    ConsoleProcess game = Start();
    game.Send("store set bind_roll_1 \"Up\"");
    game.Send("quit");
  }
  ConsoleProcess game = Start();
  ToMenu(game);
  ASSERT_TRUE(Press(game, "cliconthesetting"));
  ASSERT_TRUE(Press(game, "OpenControls"));
  EXPECT_EQ(Text(game, "bind_roll_1text"), "Down");
  EXPECT_EQ(Text(game, "bind_jump_1text"), "Up");
}

}  // namespace
}  // namespace lr::test
