// Links leave the game only as http or https addresses; everything else is refused before
// any launcher sees it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/link_opener.h"

namespace lr::test {
namespace {

// Runs addresses through WebLinkOpener with a launcher that only records what it is given. The
// scheme is matched without regard to case, a host is required, and spaces, quotes and line breaks
// are refused anywhere in the address.
TEST(LinksTest, OnlyWebAddressesWithAHostAreOpened) {
  const struct {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.com/apps/sky-hopper", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/?id=1#top", true},
      {"https://user@example.com:8443/x", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/file", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"//example.com", false},
      {"example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"; rm -rf ~", false},
      {"https://example.com/\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> launched;
    WebLinkOpener opener([&](const std::string& url) {
      launched.push_back(url);
      return true;
    });
    EXPECT_EQ(opener.Open(c.url), c.opened) << c.url;
    // The result alone is not enough: a refused address must also never have reached the launcher,
    // and an accepted one must reach it exactly once.
    EXPECT_EQ(launched.size(), c.opened ? 1u : 0u) << c.url;
  }
}

TEST(LinksTest, ALauncherThatFailsIsReportedAsNotOpened) {
  // The address is acceptable, so the false can only come from the launcher's own result.
  WebLinkOpener opener([](const std::string&) { return false; });
  EXPECT_FALSE(opener.Open("https://example.com/"));
}

}  // namespace
}  // namespace lr::test
