/*
 * Decodes a byte string in one forward pass, trying a strict decode at each position and putting a
 * replacement character wherever that fails, while a parallel array records the byte each code
 * point came from.
 */
#include "engine/text/utf8.h"

namespace lr::text_detail {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Returns the length of a valid sequence starting at s[i] and its value, or 0 if invalid.
int DecodeOne(std::string_view s, size_t i, char32_t* out) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    *out = b0;
    return 1;
  }
  int len = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (i + static_cast<size_t>(len) > s.size()) return 0;
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The minimum catches overlong forms: C1 81 decodes to 0x41, below the two-byte minimum of 0x80,
  // so it is refused.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  *out = cp;
  return len;
}

}  // namespace

DecodedText DecodeUtf8(std::string_view utf8, uint32_t baseOffset) {
  DecodedText out;
  out.codePoints.reserve(utf8.size());
  // No code point takes less than one byte, so these sizes are enough; the extra slot holds the
  // end offset.
  out.byteOffsets.reserve(utf8.size() + 1);
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = 0;
    const int len = DecodeOne(utf8, i, &cp);
    out.byteOffsets.push_back(baseOffset + static_cast<uint32_t>(i));
    out.codePoints.push_back(len > 0 ? cp : kReplacement);
    // A failure skips one byte only, so in E2 41 the letter A survives after the replacement.
    i += len > 0 ? static_cast<size_t>(len) : 1;
  }
  out.byteOffsets.push_back(baseOffset + static_cast<uint32_t>(utf8.size()));
  return out;
}

}  // namespace lr::text_detail
