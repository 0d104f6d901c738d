// JSON strings as the social log and the console write them: escapes, and bytes that are not
// UTF-8.

#include "engine/services/json_quote.h"

#include <gtest/gtest.h>

namespace lr {
namespace {

// Feeds JsonQuote a table of byte strings and compares the whole result, outer quotes included.
// Valid UTF-8 must pass through unchanged, while control characters become escapes.
TEST(JsonQuoteTest, KeepsUtf8AndReplacesEachBrokenSequenceWithOneReplacementCharacter) {
  const std::string bad = "\xef\xbf\xbd";  // U+FFFD
  // A cut sequence whose bytes were valid so far yields one replacement, as E2 82 does. In E0 80
  // AF the second byte already cannot follow the first, so each byte is replaced alone, giving
  // three.
  const struct {
    const char* what;
    // A std::string, so the NUL case can carry three bytes past its zero.
    std::string in;
    std::string out;
  } cases[] = {
      {"quotes, backslash and controls", "a\"b\\c\n\x01", "a\\\"b\\\\c\\n\\u0001"},
      {"Arabic, and an emoji of four bytes", "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a \xf0\x9f\x8f\x83",
       "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a \xf0\x9f\x8f\x83"},
      {"the highest code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"a lone high byte", "x\xffy", "x" + bad + "y"},
      {"a stray continuation byte", "\x80", bad},
      {"a sequence cut by the end", "ab\xe2\x82", "ab" + bad},
      {"a sequence cut by plain text", "\xe2\x82z", bad + "z"},
      {"an overlong slash", "\xc0\xaf", bad + bad},
      {"an overlong three-byte form", "\xe0\x80\xaf", bad + bad + bad},
      {"a surrogate", "\xed\xa0\x80", bad + bad + bad},
      {"past U+10FFFF", "\xf4\x90\x80\x80", bad + bad + bad + bad},
      {"NUL", std::string("a\0b", 3), "a\\u0000b"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonQuote(c.in), "\"" + c.out + "\"") << c.what;
}

}  // namespace
}  // namespace lr
