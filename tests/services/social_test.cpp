// The social network's local log and fbmanager's reports: initialise and activate when the
// game scene is created, activate on every return to the foreground and every reload, and
// never the client token in any line, the log file's or the debug log's.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/social_log.h"
#include "platform/service_settings.h"
#include "platform/services.h"
#include "platform/world.h"
#include "services/fbmanager.h"
#include "tests/app/json_value.h"
#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

// Drives a World whose one scene holds an fbmanager, and checks the JSON lines that
// LocalSocialNetwork leaves in its log file. Scene loads and app events go in at the world; the
// results come back through Lines, which splits the file, and Calls, which reduces each line to
// its call name. Services ties the settings, the network and the world together by pointers.
// kToken goes in as the client token, and its text is then searched for in the log and in the
// captured stderr.
constexpr const char* kToken = "client-token-7f3a9c";

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// File order is kept, so comparing the result checks the number of calls and their order at once.
std::vector<std::string> Calls(const std::vector<std::string>& lines) {
  std::vector<std::string> calls;
  for (const std::string& line : lines) calls.push_back(ParseJson(line)["call"].text);
  return calls;
}

class SocialTest : public ::testing::Test {
 protected:
  SocialTest() {
    settings.social.appId = "lanerush-test";
    settings.social.clientToken = Secret(kToken);
    // Both pointers are set before the World is built from services, so the settings and the
    // network are there from its start.
    services.settings = &settings;
    services.social = &social;
    world = std::make_unique<World>(services);
    world->RegisterScene("mainlv", [](World& w) { w.CreateObject("fbmanager").AddComponent<fbmanager>(); });
  }
  // The world goes first, while the settings, network and folder reached through its services
  // still exist.
  ~SocialTest() override { world.reset(); }

  TempDir folder;
  ServiceSettings settings;
  // Built from folder's path, so folder has to be declared above it.
  LocalSocialNetwork social{folder.Path()};
  Services services;
  std::unique_ptr<World> world;
};

TEST_F(SocialTest, ActivationAtCreationAndAtEachReturnToTheForeground) {
  testing::internal::CaptureStderr();
  world->LoadNow("mainlv");
  world->RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_EQ(Calls(Lines(social.file())), (std::vector<std::string>{"init", "activateApp"}));

  world->SendAppPause(true);   // to the background: nothing
  world->SendAppFocus(false);
  world->SendAppFocus(true);
  world->SendAppPause(false);  // back
  world->LoadNow("mainlv");    // home again: a new scene, the network already up
  world->RunFrame(1.0f / 60.0f);
  social.LogAppEvent("fb_mobile_tutorial_completion", 1.0f);
  const std::string debugLog = testing::internal::GetCapturedStderr();

  const std::vector<std::string> lines = Lines(social.file());
  // The activations are the first load, the return to the foreground and the reload. Focus and
  // pause both come back, yet together they add one. The second scene adds no second init.
  EXPECT_EQ(Calls(lines), (std::vector<std::string>{"init", "activateApp", "activateApp", "activateApp", "logAppEvent"}));
  const JsonValue init = ParseJson(lines[0]);
  EXPECT_EQ(init["args"]["appId"].text, "lanerush-test");
  EXPECT_EQ(init["args"]["locale"].text, "en_US");
  // The log says that a token was set without writing its text.
  EXPECT_EQ(init["args"]["clientToken"].text, "given");
  EXPECT_FALSE(init["time"].text.empty());
  const JsonValue event = ParseJson(lines.back());
  EXPECT_EQ(event["args"]["name"].text, "fb_mobile_tutorial_completion");
  EXPECT_EQ(event["args"]["value"].number, 1.0);
  for (const std::string& line : lines) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
  EXPECT_EQ(debugLog.find(kToken), std::string::npos) << debugLog;
}

TEST_F(SocialTest, AnEventNameIsWrittenAsJsonWhateverItHolds) {
  social.LogAppEvent("quote \" backslash \\ newline \n end", 0.5f);
  // The byte FF can't start a UTF-8 character, and E2 82 is a three-byte character cut short; each
  // becomes one U+FFFD, two in all.
  social.LogAppEvent("broken \xff\xe2\x82 bytes", 0.5f);
  const std::vector<std::string> lines = Lines(social.file());
  // A newline written unescaped would split the first entry and make this three.
  ASSERT_EQ(lines.size(), 2u) << "one line per call";
  EXPECT_EQ(ParseJson(lines[0])["args"]["name"].text, "quote \" backslash \\ newline \n end");
  EXPECT_EQ(ParseJson(lines[1])["args"]["name"].text, "broken \xef\xbf\xbd\xef\xbf\xbd bytes") << "U+FFFD for each";
}

}  // namespace
}  // namespace lr::test
