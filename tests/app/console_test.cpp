// The headless console driven from outside, as a test script or a person drives it.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <optional>
#include <string>

#include "tests/app/console_process.h"
#include "tests/store/store_files.h"
#include "tests/store/temp_dir.h"
#include "tests/support/command_output.h"

namespace lr::test {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // Each call in a test opens the same folder, so a later game finds the profile an earlier one
  // left. ConsoleProcess cannot be copied or moved; it is returned as a temporary built straight
  // in the caller's variable.
  ConsoleProcess Start(std::vector<std::string> extra = {}) {
    extra.insert(extra.begin(), {"--data-dir", data.Path().string()});
    return ConsoleProcess(extra);
  }
  // A member of the fixture, so it outlives the games, which are locals of the test body and are
  // killed before the folder's destructor runs.
  TempDir data;
};

TEST_F(ConsoleTest, StartsInTheGameSceneAndStepsFrames) {
  ConsoleProcess game = Start();
  JsonValue state = game.Send("state");
  ASSERT_TRUE(state.ok()) << game.SendRaw("state");
  EXPECT_EQ(state["scene"].text, "mainlv");
  EXPECT_EQ(state["frame"].number, 0);
  EXPECT_EQ(state["timeScale"].number, 1);

  JsonValue stepped = game.Send("step 30");
  EXPECT_TRUE(stepped.ok());
  EXPECT_EQ(stepped["frame"].number, 30);
  // 30 frames at the default 60 a second are 0.5 s; the 90 of the next command bring the totals to
  // frame 120 and 2.0 s.
  EXPECT_NEAR(stepped["time"].number, 0.5, 1e-4);

  JsonValue ran = game.Send("run 1.5");  // 90 frames at 60 per second
  EXPECT_EQ(ran["frame"].number, 120);
  EXPECT_NEAR(ran["time"].number, 2.0, 1e-4);

  JsonValue root = game.Send("get mainmap");
  EXPECT_TRUE(root.ok());
  EXPECT_TRUE(root["active"].boolean);
  ASSERT_EQ(root["pos"].items.size(), 3u);

  EXPECT_TRUE(game.Send("quit").ok());
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(ConsoleTest, AFreshProfileStartsWithTheGirlOnHerBoardAndNothingEarned) {
  ConsoleProcess game = Start();
  const struct {
    const char* key;
    double number;
  } numbers[] = {{"coin", 0},    {"key", 0},     {"coinmuving", 0}, {"van", 0},   {"setting", 1},
                 {"fly", 0},     {"itemfly", 0}, {"giay", 0},       {"magnet", 0}, {"x2", 0},
                 {"vanchinh", 1}, {"vantron", 0}, {"vancamap", 0},   {"nvchinh", 0}, {"nvgirl", 1},
                 {"nvgau", 0}};
  for (const auto& n : numbers) EXPECT_EQ(game.Send(std::string("store get ") + n.key)["value"].number, n.number) << n.key;
  EXPECT_EQ(game.Send("store get selectedvan")["value"].text, "vanchinh");
  EXPECT_EQ(game.Send("store get nowcharacter")["value"].text, "nvgirl");

  // The store is read before any frame has run; the characters are looked up after a few, once the
  // scene has had frames in which to show the chosen one.
  game.Send("step 5");
  EXPECT_TRUE(game.Send("get Boy")["active"].boolean);
  EXPECT_FALSE(game.Send("get nvchinh")["active"].boolean);
  EXPECT_FALSE(game.Send("get nvgau")["active"].boolean);

  const JsonValue state = game.Send("state");
  EXPECT_FALSE(state["isplay"].boolean);
  EXPECT_EQ(state["speedmuving"].number, 15);
  EXPECT_EQ(state["score"].number, 0);
  EXPECT_EQ(state["coins"].number, 0);
  ASSERT_EQ(state["runner"]["pos"].items.size(), 3u);
  EXPECT_NEAR(state["runner"]["pos"].items[1].number, 0.8, 0.01);  // standing on the ground
  EXPECT_FALSE(state["power"]["giay"].boolean);
  EXPECT_FALSE(state["power"]["box"].boolean);
  EXPECT_EQ(state["chaser"]["die"].number, 1);      // close from the start: he runs in with the run
  EXPECT_FALSE(state["chaser"]["shown"].boolean);  // and is out of sight until then
}

TEST_F(ConsoleTest, AFreshLoadLaysTheFirstStretchOfRoadAheadOfTheRunner) {
  ConsoleProcess game = Start();
  game.Send("step 60");
  // The active stretches lie 80 apart along z, at 0, 80 and 160; map4 is inactive and far behind
  // at -3200. The positions are compared exactly, so a stretch that drifts at all during the 60
  // frames fails.
  const struct {
    const char* name;
    bool active;
    double z;
  } segments[] = {{"Map1", true, 0}, {"Map2", true, 80}, {"makesupwaymap3", true, 160}, {"map4", false, -3200}};
  for (const auto& s : segments) {
    const JsonValue got = game.Send(std::string("get ") + s.name);
    ASSERT_TRUE(got.ok()) << s.name;
    EXPECT_EQ(got["active"].boolean, s.active) << s.name;
    ASSERT_EQ(got["pos"].items.size(), 3u) << s.name;
    EXPECT_EQ(got["pos"].items[0].number, 0) << s.name;
    EXPECT_EQ(got["pos"].items[2].number, s.z) << s.name;
  }
}

TEST_F(ConsoleTest, FrameTimeFollowsFps) {
  ConsoleProcess game = Start({"--fps", "30"});
  JsonValue ran = game.Send("run 1");
  EXPECT_EQ(ran["frame"].number, 30);
  EXPECT_NEAR(ran["time"].number, 1.0, 1e-4);
}

TEST_F(ConsoleTest, BadCommandsAreRefusedAndTheGameGoesOn) {
  ConsoleProcess game = Start();
  // Among these are missing arguments, a negative count, trailing letters after a number, an
  // unclosed quote, a clock move without its plus sign and moves too large to accept. Each must be
  // answered with an error text, since a script waits for one reply to every line, even an empty
  // one.
  for (const char* bad : {"fly", "", "step", "step -1", "step 2x", "run abc", "get", "get nosuchthing",
                          "store", "store set k", "store set k 1.5", "store set k \"open", "clock 5",
                          "clock +x", "app sleep", "scene nowhere", "scene 99", "swipe sideways",
                          "pointer press 1 2", "tap 1", "state now", "clock +1e300", "clock +4e9"}) {
    const JsonValue reply = game.Send(bad);
    EXPECT_FALSE(reply.ok()) << bad;
    EXPECT_FALSE(reply["error"].text.empty()) << bad;
  }
  // Frame 1 shows that none of the refused step and run commands advanced the game, not even "step
  // 2x", which begins with a usable number.
  EXPECT_EQ(game.Send("step 1")["frame"].number, 1);
}

TEST_F(ConsoleTest, StoreValuesLastAcrossRuns) {
  {
    // The block ends the first game before the second starts: the profile is locked while a game
    // has it open.
    ConsoleProcess game = Start();
    EXPECT_TRUE(game.Send("store set coin 250").ok());
    // Past the C++ escapes the console receives "Lane \"Rush\"" in quotes, and it takes off the
    // outer quotes and the backslashes. The value read back in the second run is Lane "Rush".
    EXPECT_TRUE(game.Send("store set name \"Lane \\\"Rush\\\"\"").ok());
    EXPECT_TRUE(game.Send("store set gone 1").ok());
    EXPECT_TRUE(game.Send("store del gone").ok());
    game.CloseInput();  // end of input quits
    EXPECT_EQ(game.Wait(), 0);
  }
  ConsoleProcess game = Start();
  EXPECT_EQ(game.Send("store get coin")["value"].number, 250);
  EXPECT_EQ(game.Send("store get name")["value"].text, "Lane \"Rush\"");
  // A deleted key answers with null, which a stored 0 or an empty text would not.
  EXPECT_EQ(game.Send("store get gone")["value"].kind, JsonValue::Kind::Null);
}

TEST_F(ConsoleTest, ClockMovesForwardAndScenesReload) {
  ConsoleProcess game = Start();
  // Moving by zero reads the clock without changing it. The exact comparisons below also need it
  // to stand still between commands, however long the replies take.
  const double before = game.Send("clock +0")["now"].number;
  EXPECT_EQ(game.Send("clock +3600")["now"].number, before + 3600);
  EXPECT_FALSE(game.Send("clock +1e300").ok());
  EXPECT_EQ(game.Send("clock +0")["now"].number, before + 3600);  // a refused move does not move it

  game.Send("step 5");
  const JsonValue loaded = game.Send("scene 0");
  EXPECT_TRUE(loaded.ok());
  EXPECT_EQ(loaded["scene"].text, "mainlv");
  EXPECT_TRUE(game.Send("get mainmap").ok());
  for (const char* event : {"app pause", "app resume", "app blur", "app focus"}) EXPECT_TRUE(game.Send(event).ok());
  EXPECT_TRUE(game.Send("app quit").ok());
  EXPECT_EQ(game.Wait(), 0);
}

// Every reply is UTF-8 a JSON reader takes: what is not UTF-8 comes back as U+FFFD, the rest
// as it went in.
TEST_F(ConsoleTest, RepliesAreUtf8WhateverBytesTheCommandsHold) {
  ConsoleProcess game = Start();
  // 0xff can start no UTF-8 sequence and 0xc3 lacks its second byte, so each becomes one U+FFFD
  // while the "a" before it stays. The surrogate gives three, one for each byte. The last case is
  // valid text with two-byte and four-byte characters and must come back unchanged.
  const struct {
    const char* stored;
    const char* reply;
  } cases[] = {
      {"\xff", "\xef\xbf\xbd"},
      {"a\xc3", "a\xef\xbf\xbd"},
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate's three bytes
      {"\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a \xf0\x9f\x8f\x83", "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a \xf0\x9f\x8f\x83"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(game.Send(std::string("store set k \"") + c.stored + "\"").ok()) << c.stored;
    // Compares the raw line, because parsing it first could hide how the bytes were written.
    EXPECT_EQ(game.SendRaw("store get k"), std::string("{\"ok\":true,\"value\":\"") + c.reply + "\"}");
  }
  // The error text quotes the command, so it needs the same replacement as a stored value.
  EXPECT_EQ(game.SendRaw("fl\xffy"), "{\"ok\":false,\"error\":\"unknown command 'fl\xef\xbf\xbdy'\"}");
}

// The profile is locked while a copy of the game runs: a second one says so and stops.
TEST_F(ConsoleTest, ASecondCopyOfTheGameOnTheSameDataFolderStops) {
  ConsoleProcess first = Start();
  ASSERT_TRUE(first.Send("store set coin 40").ok());
  ConsoleProcess second = Start();
  // With its input closed, a second copy that did start would quit with 0 and not leave Wait
  // hanging; status 1 therefore means it refused the folder.
  second.CloseInput();
  EXPECT_EQ(second.Wait(), 1);
  const CommandRun bot =
      RunCommand(LanerushPath() + " --bot --headless --seconds 1 --data-dir " + data.Path().string() + " 2>&1");
  EXPECT_EQ(bot.status, 1) << bot.output;
  EXPECT_NE(bot.output.find("already running with the data folder " + data.Path().string()), std::string::npos)
      << bot.output;

  // The first game must still own the profile after both refusals: 41, written now, is what the
  // next run has to find.
  EXPECT_TRUE(first.Send("store set coin 41").ok());
  EXPECT_TRUE(first.Send("quit").ok());
  EXPECT_EQ(first.Wait(), 0);
  ConsoleProcess after = Start();
  EXPECT_EQ(after.Send("store get coin")["value"].number, 41);
}

// A value the disk refused waits in memory and is saved at the app's pause, or at quit.
TEST_F(ConsoleTest, ARefusedValueIsSavedAtThePauseOrAtQuit) {
  // 2 << 20 is 2 MiB, twice the 1 MiB file size limit set below, so the value cannot fit in the
  // profile's file.
  const std::string big(2 << 20, 'v');
  for (const char* when : {"app pause", "quit"}) {
    SCOPED_TRACE(when);
    // A folder for each pass; in a shared one the second pass could find the value the first had
    // saved.
    TempDir folder;
    {
      // The game inherits the limit: its disk is full, as far as the profile goes.
      std::optional<FileSizeLimit> limit(std::in_place, 1 << 20);
      ConsoleProcess game({"--data-dir", folder.Path().string()});
      // Lifts the limit from the test program only. The game took its own copy at the fork and
      // keeps it until prlimit changes it by process id.
      limit.reset();
      const JsonValue refused = game.Send("store set big \"" + big + "\"");
      EXPECT_FALSE(refused.ok());
      EXPECT_EQ(game.Send("store get big")["value"].text.size(), big.size());  // the game goes on with it
      const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
      ASSERT_EQ(::prlimit(game.pid(), RLIMIT_FSIZE, &unlimited, nullptr), 0);
      EXPECT_TRUE(game.Send(when).ok());
      // Only quit ends the process. After the pause the game still waits for commands, so Wait
      // would block here.
      if (std::string(when) == "quit") {
        EXPECT_EQ(game.Wait(), 0);
      }
    }  // a game still running is killed here: only what reached the disk counts
    ConsoleProcess game({"--data-dir", folder.Path().string()});
    // Compared inside EXPECT_TRUE, so a failure does not print two values of 2 MiB each.
    EXPECT_TRUE(game.Send("store get big")["value"].text == big);
  }
}

// One the player cannot write: the title says progress will not be kept, and the game plays.
TEST_F(ConsoleTest, AProfileThatCannotBeSavedIsSaidOnTheTitleAndTheGamePlaysOn) {
  {
    // This run makes the profile, with write access, so the read-only run below has 75 coins to
    // read.
    ConsoleProcess game = Start();
    ASSERT_TRUE(game.Send("store set coin 75").ok());
    ASSERT_TRUE(game.Send("step 400").ok());
    EXPECT_FALSE(game.Send("get savenotice").ok()) << "no notice while the profile saves";
  }
  ::chmod(data.Path().c_str(), 0755);
  // Mode bits do not hold root back, so as root the game is started as user 65534 instead, who
  // does not own the files. Any other user keeps their own id, and the write permission is taken
  // off the file and the folder.
  const bool root = ::geteuid() == 0;
  if (!root) {
    ::chmod((data / "profile.sqlite").c_str(), 0444);
    ::chmod(data.Path().c_str(), 0555);
  }
  ConsoleProcess game({"--data-dir", data.Path().string()}, 65534);
  ASSERT_TRUE(game.Send("step 400").ok());  // past the loading bar
  const JsonValue notice = game.Send("get savenoticetext");
  ASSERT_TRUE(notice.ok());
  EXPECT_TRUE(notice["active"].boolean);
  EXPECT_EQ(notice["text"].text, "Progress cannot be saved: the profile is read-only");
  EXPECT_EQ(game.Send("store get coin")["value"].number, 75);
  EXPECT_FALSE(game.Send("store set coin 80").ok());
  EXPECT_TRUE(game.Send("click Play_Btn").ok());
  // 400 frames before and 30 now make 430: the click itself runs no frame, and the game steps on
  // after the refused save.
  EXPECT_EQ(game.Send("step 30")["frame"].number, 430);
  EXPECT_TRUE(game.Send("quit").ok());
  EXPECT_EQ(game.Wait(), 0);
  ::chmod(data.Path().c_str(), 0755);
}

TEST_F(ConsoleTest, ABadOptionStopsWithAMessage) {
  ConsoleProcess game = Start({"--fps", "zero"});
  // Without this, a game that accepted the option would wait for commands and Wait would never
  // return. Status 2 sets a bad option apart from the 1 of a locked profile.
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 2);
}

}  // namespace
}  // namespace lr::test
