// The program with no display: it says so in one line and the bot plays a headless demo,
// ending with its summary.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

std::string Output(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

TEST(BotDemo, WithNoDisplayTheBotPlaysAHeadlessDemo) {
  TempDir data;
  const std::string out = Output(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + LANERUSH_BINARY + " --data-dir " +
                              data.Path().string() + " --bot --minutes 0.5 2>&1");
  EXPECT_NE(out.find("no display"), std::string::npos) << out;
  EXPECT_NE(out.find("the bot plays a headless demo instead"), std::string::npos) << out;
  EXPECT_NE(out.find("run 1: score "), std::string::npos) << out;
  EXPECT_NE(out.find("total: 1 runs"), std::string::npos) << out;
}

TEST(BotDemo, TheSoakReportsEveryGameMinuteAndItsVerdict) {
  TempDir data;
  const std::string out = Output(std::string(LANERUSH_BINARY) + " --data-dir " + data.Path().string() + " --soak 3 2>/dev/null; echo rc=$?");
  for (const char* line : {"soak: minute 1: objects ", "soak: minute 3: ", "total: "})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  // Three minutes are too few samples to judge growth: it passes when the game kept answering.
  EXPECT_NE(out.find("soak: passed"), std::string::npos) << out;
  EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
}

}  // namespace
}  // namespace lr::test
