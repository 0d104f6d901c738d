// Command lines and console command words.

#include <gtest/gtest.h>

#include "app/console.h"
#include "app/options.h"

namespace lr::app {
namespace {

// Each line must split without error into exactly the listed words. The leading quote mark tells a
// quoted word from a bare one, so "" comes out as a lone quote mark and not as no word at all. A
// trailing carriage return is dropped, and an empty line succeeds with no words.
TEST(SplitCommandTest, WordsAndQuotedStrings) {
  struct Case {
    const char* line;
    std::vector<std::string> words;  // quoted words keep a leading quote mark
  };
  const Case cases[] = {
      {"step 10", {"step", "10"}},
      {"  store   get  coin  ", {"store", "get", "coin"}},
      {"store set name \"two words\"", {"store", "set", "name", "\"two words"}},
      {"store set q \"say \\\"hi\\\"\"", {"store", "set", "q", "\"say \"hi\""}},
      {"store set e \"\"", {"store", "set", "e", "\""}},
      {"state\r", {"state"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    EXPECT_TRUE(SplitCommand(c.line, words)) << c.line;
    EXPECT_EQ(words, c.words) << c.line;
  }
  std::vector<std::string> words;
  // A quote left open makes the split fail; what is then in words is not checked.
  EXPECT_FALSE(SplitCommand("store set k \"open", words));
}

TEST(ParseOptionsTest, ReadsEveryOption) {
  std::string error;
  const auto options = ParseOptions({"--headless", "--console", "--render", "--data-dir", "/tmp/x", "--seed", "42",
                                     "--fps", "30", "--screen", "720x1280", "--seconds", "2.5", "--screenshot", "end.png"},
                                    &error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless && options->console && options->render);
  EXPECT_EQ(options->dataDir, std::filesystem::path("/tmp/x"));
  EXPECT_EQ(options->seed, 42u);
  EXPECT_EQ(options->fps, 30);
  EXPECT_EQ(options->screenWidth, 720);
  EXPECT_EQ(options->screenHeight, 1280);
  // Exact comparison works here because 2.5 has an exact binary form.
  EXPECT_EQ(options->seconds, 2.5);
  EXPECT_EQ(options->screenshot, std::filesystem::path("end.png"));
}

// Covers missing values, zero or malformed numbers, an unknown option and options that need
// others. The last two sets fail by combination: --screenshot with --headless lacks the --render
// that the full command line above has, and --console stands without --headless.
TEST(ParseOptionsTest, BadValuesAreErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {"--fps"}, {"--fps", "0"}, {"--fps", "ten"}, {"--screen", "720"}, {"--screen", "0x10"},
      {"--seed", "-3"}, {"--seconds", "nan"}, {"--data-dir"}, {"--fly"},
      {"--headless", "--screenshot", "x.png"}, {"--console"},
  };
  for (const auto& args : bad) {
    // Fresh for each case, so a message left by an earlier one can't pass for this one's.
    std::string error;
    EXPECT_FALSE(ParseOptions(args, &error)) << args.front();
    EXPECT_FALSE(error.empty()) << args.front();
  }
}

TEST(ParseOptionsTest, TheBotAndTheSoak) {
  std::string error;
  auto options = ParseOptions({"--bot", "--runs", "3", "--minutes", "2.5", "--seed", "7"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->bot);
  EXPECT_FALSE(options->headless) << "the bot plays in the window unless told otherwise";
  EXPECT_EQ(options->runs, 3);
  EXPECT_EQ(options->minutes, 2.5);
  // Tests false while no soak was asked for; below, the same field compares equal to the minutes
  // given.
  EXPECT_FALSE(options->soakMinutes);

  options = ParseOptions({"--soak", "20"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->soakMinutes, 20.0);
  EXPECT_TRUE(options->headless) << "a soak runs at full speed";
  EXPECT_FALSE(options->bot);

  // Besides bad numbers, these hold the rules between modes: --runs and --minutes need a player, a
  // soak goes with neither the console nor the bot, and the bot can't share a run with the
  // console.
  const std::vector<std::vector<std::string>> bad = {
      {"--bot", "--runs", "0"}, {"--bot", "--runs", "two"}, {"--bot", "--runs"},
      {"--bot", "--minutes", "0"}, {"--bot", "--minutes", "-1"}, {"--soak", "nan"}, {"--soak"},
      {"--runs", "2"}, {"--minutes", "1"},  // nothing plays them
      {"--soak", "5", "--headless", "--console"}, {"--soak", "5", "--bot"}, {"--bot", "--headless", "--console"},
  };
  for (const auto& args : bad) {
    std::string why;
    // Prints the last argument too, since many of these cases begin with the same option.
    EXPECT_FALSE(ParseOptions(args, &why)) << args.front() << " " << args.back();
    EXPECT_FALSE(why.empty()) << args.front();
  }
}

}  // namespace
}  // namespace lr::app
