// The program's replays as a player or a script uses them: what the console drives between
// `record start` and `record stop` replays with `--replay`; `--record` keeps a bot's session;
// a replay of another version or a damaged one says so in one line instead of playing.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/console_process.h"
#include "tests/store/temp_dir.h"
#include "tests/support/command_output.h"

namespace lr::test {
namespace {

// Standard output and the exit status.
std::string RunGame(const std::string& arguments) {
  return RunCommand(std::string(LANERUSH_BINARY) + " " + arguments + " 2>/dev/null; echo rc=$?").output;
}

TEST(ReplayProgram, WhatTheConsoleRecordsReplaysWithEveryCheck) {
  TempDir data;
  const std::string file = (data / "session.lrr").string();
  {
    ConsoleProcess game({"--data-dir", data.Path().string()});
    EXPECT_FALSE(game.Send("record stop").ok());  // nothing to stop yet
    ASSERT_TRUE(game.Send("run 5.3").ok());  // the title's loading
    JsonValue started = game.Send("record start " + file);
    ASSERT_TRUE(started.ok());
    EXPECT_EQ(started["frame"].number, 318);
    EXPECT_FALSE(game.Send("record start " + file).ok());  // one recording at a time
    EXPECT_TRUE(game.Send("store set coin 900").ok());
    EXPECT_TRUE(game.Send("click Play_Btn").ok());
    EXPECT_TRUE(game.Send("step 2").ok());
    EXPECT_TRUE(game.Send("click play").ok());
    EXPECT_TRUE(game.Send("app blur").ok());
    EXPECT_TRUE(game.Send("app focus").ok());
    EXPECT_TRUE(game.Send("swipe left").ok());
    EXPECT_TRUE(game.Send("run 8").ok());
    JsonValue stopped = game.Send("record stop");
    ASSERT_TRUE(stopped.ok()) << game.SendRaw("state");
    EXPECT_EQ(stopped["frames"].number, 318 + 2 + 480);
    EXPECT_EQ(stopped["checks"].number, 13);
    EXPECT_FALSE(game.Send("record stop").ok());
    EXPECT_TRUE(game.Send("quit").ok());
    EXPECT_EQ(game.Wait(), 0);
  }
  const std::string out = RunGame("--replay " + file + " --headless");
  EXPECT_NE(out.find("replay: replayed 800 frames; all 13 state checks matched\nrc=0"), std::string::npos) << out;
}

TEST(ReplayProgram, RecordKeepsTheSessionAndAReplayOfAnotherFileSaysWhy) {
  TempDir data;
  const std::string file = (data / "bot.lrr").string();
  EXPECT_NE(RunGame("--bot --headless --minutes 0.5 --data-dir " + data.Path().string() + " --record " + file).find("rc=0"),
            std::string::npos);
  EXPECT_NE(RunGame("--replay " + file + " --headless").find("state checks matched\nrc=0"), std::string::npos);

  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t version = bytes.find("1.0.0");
  ASSERT_NE(version, std::string::npos);
  const struct {
    const char* name;
    std::string bytes;
    const char* said;
  } cases[] = {
      {"other.lrr", bytes.substr(0, version) + "0.9.0" + bytes.substr(version + 5), "recorded by Lane Rush 0.9.0"},
      {"cut.lrr", bytes.substr(0, bytes.size() / 2), "damaged"},
      {"text.lrr", "hello", "not a Lane Rush replay"},
  };
  for (const auto& c : cases) {
    { std::ofstream(data / c.name, std::ios::binary) << c.bytes; }
    const std::string out = RunGame("--replay " + (data / c.name).string() + " --headless");
    EXPECT_NE(out.find(c.said), std::string::npos) << c.name << ": " << out;
    EXPECT_NE(out.find("rc=2"), std::string::npos) << c.name << ": " << out;
  }
  EXPECT_NE(RunGame("--replay " + file + " --bot").find("rc=2"), std::string::npos);  // a replay plays alone
}

}  // namespace
}  // namespace lr::test
