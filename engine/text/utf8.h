#pragma once
// UTF-8 decoding that remembers where each code point came from, so shaped glyphs can
// point back at byte offsets of the caller's string.

#include <cstdint>
#include <string_view>
#include <vector>

namespace lr::text_detail {

struct DecodedText {
  std::vector<char32_t> codePoints;
  std::vector<uint32_t> byteOffsets;  // byteOffsets[i]: first byte of codePoints[i]; one extra entry = end
};

// Malformed sequences, surrogates and overlong forms become U+FFFD, one per bad byte, so
// a broken string still shows something and offsets stay inside the input.
DecodedText DecodeUtf8(std::string_view utf8, uint32_t baseOffset = 0);

}  // namespace lr::text_detail
