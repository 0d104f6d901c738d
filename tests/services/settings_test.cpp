// The services' settings file: the shipped one reads whole and sound; a bad or missing one
// gives empty settings, never a crash.

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <string>

#include "platform/links.h"
#include "platform/service_settings.h"
#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

// Feeds the settings reader a shipped file, a literal that fills in most fields, and a table of
// malformed texts. ParseServiceSettings takes text and reports a failure through its error string;
// ReadServiceSettings takes a path and returns nothing but the settings, so a failed read shows
// there as empty fields. The cases share no state, and the last one writes its files in a TempDir
// of its own.
TEST(SettingsTest, TheShippedFileHasAProbeWebLinksWholeCoinsAndASecretToken) {
  const ServiceSettings s = ReadServiceSettings(LR_SHIPPED_SETTINGS);
  EXPECT_TRUE(IsWebLink(s.probeAddress)) << s.probeAddress;
  EXPECT_GT(s.videoCoins, 0);
  // With an empty list the loop below would pass without checking a single entry, so the test
  // stops here instead.
  ASSERT_FALSE(s.promotions.empty());
  for (const PromotionEntry& e : s.promotions) {
    EXPECT_TRUE(IsWebLink(e.link)) << e.link;
    EXPECT_FALSE(e.title.empty());
    int coins = -1;
    const auto [end, error] = std::from_chars(e.coins.data(), e.coins.data() + e.coins.size(), coins);
    // from_chars succeeds as soon as it has read some digits: "2.5" gives 2 with end left at the
    // dot. Comparing end with the end of the text is what refuses it.
    EXPECT_TRUE(error == std::errc() && end == e.coins.data() + e.coins.size() && coins > 0) << e.coins;
  }
  EXPECT_FALSE(s.social.appId.empty());
  EXPECT_FALSE(s.social.clientToken.empty());
}

TEST(SettingsTest, EntriesAndSocialSettingsAreReadAsWritten) {
  std::string error;
  const ServiceSettings s = ParseServiceSettings(R"({
    "probe": "http://127.0.0.1:1/ok", "videoCoins": 40,
    "promotions": [ {"title": "A \u00e9", "link": "https://a.example/", "picture": "star", "coins": 2.5, "tag": "appios"},
                    {"coins": "7"} ],
    "social": {"appId": "id", "clientToken": {"secret": "t0k"}, "cookie": false, "xfbml": true} })",
                                                 &error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(s.probeAddress, "http://127.0.0.1:1/ok");
  EXPECT_EQ(s.videoCoins, 40);
  ASSERT_EQ(s.promotions.size(), 2u);
  // The raw literal leaves the escape for the parser to decode; U+00E9 is the bytes C3 A9 in
  // UTF-8.
  EXPECT_EQ(s.promotions[0].title, "A \xC3\xA9");
  EXPECT_EQ(s.promotions[0].coins, "2.5") << "a fractional value stays fractional, so it pays nothing";
  EXPECT_EQ(s.promotions[0].tag, "appios");
  // Coins may be written as a number or as a string, and both are kept as text.
  EXPECT_EQ(s.promotions[1].coins, "7");
  EXPECT_EQ(s.social.clientToken.reveal(), "t0k");
  EXPECT_FALSE(s.social.cookie);
  EXPECT_TRUE(s.social.xfbml);
  EXPECT_TRUE(s.social.status) << "unset flags keep their defaults";
}

TEST(SettingsTest, ABadFileGivesEmptySettings) {
  const char* bad[] = {
      "",
      "{",
      "[]",
      R"({"probe": 5})",
      R"({"promotions": {"title": "x"}})",
      R"({"promotions": [ "x" ]})",
      R"({"promotions": [ {"coins": true} ]})",
      R"({"videoCoins": -3})",
      R"({"social": {"clientToken": "plain"}})",
      R"({"probe": "http://a/"} trailing)",
      R"({"probe": "\ud800"})",
  };
  for (const char* text : bad) {
    std::string error;
    const ServiceSettings s = ParseServiceSettings(text, &error);
    EXPECT_FALSE(error.empty()) << text;
    // The row with trailing text has a good probe before the fault, so nothing read ahead of a
    // failure may be kept.
    EXPECT_TRUE(s.probeAddress.empty() && s.promotions.empty() && s.social.appId.empty()) << text;
  }
  TempDir folder;
  EXPECT_TRUE(ReadServiceSettings(folder / "missing.json").promotions.empty());
  // The unnamed stream closes at the end of this statement, so the text is on file before the next
  // line reads it.
  std::ofstream(folder / "bad.json") << R"({"promotions": [ {"title": "x"} )";
  EXPECT_TRUE(ReadServiceSettings(folder / "bad.json").promotions.empty());
}

}  // namespace
}  // namespace lr::test
