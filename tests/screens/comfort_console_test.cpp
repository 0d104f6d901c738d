// The accessibility settings through the real program: each one set by its buttons, then the
// program ended and started again on the same profile, where it reads back as it was set.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/console_process.h"
#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

// Plays two processes in turn over one data directory. The first presses the settings buttons and
// quits, and the second reads the values back from the store and then from the labels of the
// reopened panel, so a value that is saved but not shown also fails.
TEST(ComfortConsoleTest, EverySettingIsRememberedAcrossARestart) {
  TempDir data;
  const auto start = [&] { return ConsoleProcess({"--data-dir", data.Path().string()}); };
  const auto ok = [](const JsonValue& reply, const std::string& what) { EXPECT_TRUE(reply.ok()) << what; };
  {
    // This scope ends the first process before the second starts on the same directory.
    ConsoleProcess game = start();
    // The loading bar takes about five seconds, and Play_Btn can't be clicked until the title
    // replaces it.
    ok(game.Send("run 5.5"), "loading");
    // Order matters: Play opens the menu, the menu opens the settings, and the comfort tab comes
    // before the buttons on it.
    for (const char* press : {"Play_Btn", "cliconthesetting", "Music_Volume_Down", "Music_Volume_Down",
                              "Sound_Volume_Down", "settingstabcomfort", "ReducedMotion_On_Off_Btn", "TextSize_Btn",
                              "TextSize_Btn", "GentleSpeed_On_Off_Btn"}) {
      ok(game.Send(std::string("click ") + press), press);
      ok(game.Send("step 2"), press);
    }
    game.Send("quit");
    EXPECT_EQ(game.Wait(), 0);
  }
  ConsoleProcess game = start();
  ok(game.Send("run 5.5"), "loading");
  struct Kept {
    const char* key;
    int value;
  };
  // Volumes start at 100 and drop 10 a press, so two presses leave 80 and one leaves 90; the text
  // size goes 100, 125, 150.
  for (const Kept& k : {Kept{"MusicVolume", 80}, Kept{"SoundVolume", 90}, Kept{"reducedmotion", 1},
                        Kept{"textsize", 150}, Kept{"gentlespeed", 1}})
    EXPECT_EQ(game.Send(std::string("store get ") + k.key)["value"].number, k.value) << k.key;
  // And the panel shows them as it opens.
  ok(game.Send("click Play_Btn"), "Play_Btn");
  ok(game.Send("step 2"), "Play_Btn");
  ok(game.Send("click cliconthesetting"), "settings");
  ok(game.Send("step 2"), "settings");
  EXPECT_EQ(game.Send("get Music_Volume_Text")["text"].text, "80 %");
  EXPECT_EQ(game.Send("get Music_Volume_Slider")["value"].number, 80);
  EXPECT_EQ(game.Send("get Sound_Volume_Text")["text"].text, "90 %");
  EXPECT_EQ(game.Send("get TextSize_Btntext")["text"].text, "Text size 150 %");
  game.Send("quit");
  EXPECT_EQ(game.Wait(), 0);
}

TEST(ComfortConsoleTest, AVolumeSliderFollowsTheFingerAndZeroIsOff) {
  TempDir data;
  ConsoleProcess game({"--data-dir", data.Path().string()});
  game.Send("run 5.5");
  for (const char* press : {"Play_Btn", "cliconthesetting"}) {
    ASSERT_TRUE(game.Send(std::string("click ") + press).ok()) << press;
    game.Send("step 2");
  }
  // Read once, before the drag; every pointer event keeps this y, so only the horizontal position
  // changes.
  const JsonValue centre = game.Send("get Music_Volume_Slider")["centre"];
  const int x = static_cast<int>(centre[0].number), y = static_cast<int>(centre[1].number);
  const auto at = [&](const char* action, int px) {
    game.Send(std::string("pointer ") + action + " " + std::to_string(px) + " " + std::to_string(y));
    game.Send("step 1");
  };
  struct Case {
    const char* what;
    int dx;       // from the slider's centre, pixels
    int volume;   // the slider's value
    int stored;   // "MusicVolume": the last volume heard, kept while off
    int musicOff; // "Music": 1 while off
  };
  // The pointer stays down until after the loop, so the cases are one continuous drag and their
  // order counts: the 50 stored in the second comes from the first.
  at("down", x);
  const Case cases[] = {
      {"pressed at its middle", 0, 50, 50, 0},
      {"dragged past its left end", -2000, 0, 50, 1},
      {"dragged past its right end", 2000, 100, 100, 0},
  };
  for (const Case& c : cases) {
    at("move", x + c.dx);
    EXPECT_EQ(game.Send("get Music_Volume_Slider")["value"].number, c.volume) << c.what;
    EXPECT_EQ(game.Send("store get MusicVolume")["value"].number, c.stored) << c.what;
    EXPECT_EQ(game.Send("store get Music")["value"].number, c.musicOff) << c.what;
  }
  // The release lands 2000 pixels right of the slider's centre, and must neither change the volume
  // nor count as a press on what lies there.
  at("up", x + 2000);
  EXPECT_EQ(game.Send("get Music_Volume_Text")["text"].text, "100 %");
  EXPECT_TRUE(game.Send("get settingscard")["active"].boolean) << "a drag on the slider closes nothing";
  game.Send("quit");
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
}  // namespace lr::test
