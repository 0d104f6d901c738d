// The game as shipped, through its console: the social log after a fresh start, a pause
// and a return to the foreground, and the shipped client token in none of its lines nor in
// anything the program prints.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/service_settings.h"
#include "tests/app/json_value.h"
#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SocialConsoleTest, ThePackagedGameLogsInitialiseActivateActivateAndNoSecret) {
  const std::filesystem::path binary = LANERUSH_BINARY;
  const ServiceSettings shipped = ReadServiceSettings(binary.parent_path() / "services.json");
  ASSERT_FALSE(shipped.social.clientToken.empty()) << "the program's settings file has a client token";
  TempDir folder;
  {
    std::ofstream(folder / "commands") << "step 5\napp blur\napp pause\nstep 5\napp resume\napp focus\nstep 5\nquit\n";
  }
  const std::string command = "'" + binary.string() + "' --headless --console --data-dir '" +
                              (folder / "data").string() + "' < '" + (folder / "commands").string() + "' > '" +
                              (folder / "out").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << Read(folder / "out");

  std::vector<std::string> calls;
  std::ifstream log(folder / "data" / "social.log");
  for (std::string line; std::getline(log, line);) calls.push_back(ParseJson(line)["call"].text);
  EXPECT_EQ(calls, (std::vector<std::string>{"init", "activateApp", "activateApp"}));
  const std::string& token = shipped.social.clientToken.reveal();
  EXPECT_EQ(Read(folder / "data" / "social.log").find(token), std::string::npos);
  EXPECT_EQ(Read(folder / "out").find(token), std::string::npos);
}

}  // namespace
}  // namespace lr::test
