/*
 * Turns a JSON text into a tree of JsonValue by recursive descent. ParseJson makes one Reader; its
 * Document asks Value for the root, and Value picks a method by the first character, coming back
 * through Array and Object for what is nested. They share one cursor, at_, which only moves
 * forward, and one error text. A false return means stop: each caller passes it up, and Document
 * turns it into an empty result with the message and the byte reached.
 */
#include "engine/services/json_read.h"

#include <cstdlib>

namespace lr {

namespace {

constexpr int kMaxDepth = 32;  // settings are shallow; a deeper text is refused, not recursed into

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Only white space may follow the root value. For "{} x" the cursor stands at 3 after Space, so
  // the result is empty and the error reads "text after the end at byte 3".
  std::optional<JsonValue> Document(std::string* error) {
    JsonValue value;
    if (Value(value, 0)) {
      Space();
      if (at_ == text_.size()) return value;
      Fail("text after the end");
    }
    if (error) *error = error_ + " at byte " + std::to_string(at_);
    return std::nullopt;
  }

 private:
  bool Fail(const char* what) {
    // The first message wins, since it is nearest to the cause: a bad second half of a surrogate
    // pair fails in Hex4 first and then again in String.
    if (error_.empty()) error_ = what;
    return false;
  }
  void Space() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  bool Word(std::string_view word) {
    // substr stops at the end of the text, so a cut-off "tr" compares unequal and nothing is read
    // past the end. Letters after a full word, as in "truex", are left for the caller, which
    // refuses them.
    if (text_.substr(at_, word.size()) != word) return Fail("unknown word");
    at_ += word.size();
    return true;
  }

  bool Value(JsonValue& out, int depth) {
    // The root has depth 0 and each array or object adds one, so 33 values inside one another are
    // read and the 34th is refused.
    if (depth > kMaxDepth) return Fail("nested too deep");
    Space();
    if (at_ >= text_.size()) return Fail("unexpected end");
    const char c = text_[at_];
    if (c == '{') return Object(out, depth);
    if (c == '[') return Array(out, depth);
    if (c == '"') {
      out.kind = JsonValue::Kind::String;
      return String(out.text);
    }
    if (c == 't' || c == 'f') {
      out.kind = JsonValue::Kind::Bool;
      out.boolean = c == 't';
      return Word(c == 't' ? "true" : "false");
    }
    // Sets nothing in out: every caller passes a fresh JsonValue, whose kind is Null already.
    if (c == 'n') return Word("null");
    return Number(out);
  }

  // Takes the whole run of characters that can occur in a number, then requires strtod to use all
  // of it. "1-2" is gathered as one run, strtod stops after the 1, and the text is refused. Value
  // sends every unknown first character here, so an empty run means there was no value at all.
  bool Number(JsonValue& out) {
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    while (at_ < text_.size() && std::string_view("0123456789.eE+-").find(text_[at_]) != std::string_view::npos) ++at_;
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string digits(text_.substr(start, at_ - start));
    if (digits.empty() || digits == "-") return Fail("not a value");
    char* end = nullptr;
    out.number = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size()) return Fail("bad number");
    out.kind = JsonValue::Kind::Number;
    return true;
  }

  // Appends one code point as one to four bytes: U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, that is C3
  // A9. String has already refused lone surrogates, and a pair reaches U+10FFFF at most.
  static void Utf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  bool Hex4(unsigned& code) {
    if (at_ + 4 > text_.size()) return Fail("short escape");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[at_++];
      code <<= 4;
      if (h >= '0' && h <= '9') code |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f') code |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') code |= static_cast<unsigned>(h - 'A' + 10);
      else return Fail("bad escape");
    }
    return true;
  }

  bool String(std::string& out) {
    ++at_;  // the opening quote
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
      // taken for control characters.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last byte leaves the loop and is reported as an unterminated string.
      if (at_ >= text_.size()) break;
      const char e = text_[at_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned code = 0;
          if (!Hex4(code)) return false;
          if (code >= 0xD800 && code < 0xDC00) {  // a pair's high half: the low half follows
            unsigned low = 0;
            if (text_.substr(at_, 2) != "\\u") return Fail("lone surrogate");
            at_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low >= 0xE000) return Fail("lone surrogate");
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code < 0xE000) {
            return Fail("lone surrogate");
          }
          Utf8(out, code);
          break;
        }
        default: return Fail("bad escape");
      }
    }
    return Fail("unterminated string");
  }

  bool Array(JsonValue& out, int depth) {
    out.kind = JsonValue::Kind::Array;
    ++at_;
    Space();
    // The empty array is accepted only here. After a comma the loop demands a value, so "[1,]"
    // fails with "not a value".
    if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
    while (true) {
      // The element is filled in place. The reference stays good during the nested call, which
      // grows only the element's own items, not this vector.
      out.items.emplace_back();
      if (!Value(out.items.back(), depth + 1)) return false;
      Space();
      if (at_ >= text_.size()) return Fail("unterminated array");
      if (text_[at_] == ']') return ++at_, true;
      if (text_[at_++] != ',') return Fail("expected , or ]");
    }
  }

  bool Object(JsonValue& out, int depth) {
    out.kind = JsonValue::Kind::Object;
    ++at_;
    Space();
    if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
    while (true) {
      Space();
      if (at_ >= text_.size() || text_[at_] != '"') return Fail("expected a member name");
      std::string name;
      if (!String(name)) return false;
      Space();
      if (at_ >= text_.size() || text_[at_++] != ':') return Fail("expected :");
      JsonValue value;
      if (!Value(value, depth + 1)) return false;
      // A repeated name replaces the earlier value: {"a":1,"a":2} leaves 2.
      out.members[std::move(name)] = std::move(value);
      Space();
      if (at_ >= text_.size()) return Fail("unterminated object");
      if (text_[at_] == '}') return ++at_, true;
      if (text_[at_++] != ',') return Fail("expected , or }");
    }
  }

  // A view, not a copy: the text must outlive the Reader.
  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

// The pointer leads into this value's own map, so it is good only while the tree lives and that
// member stays in it.
const JsonValue* JsonValue::Member(std::string_view name) const {
  if (kind != Kind::Object) return nullptr;
  const auto found = members.find(std::string(name));
  return found == members.end() ? nullptr : &found->second;
}

std::optional<JsonValue> ParseJson(std::string_view text, std::string* error) {
  // The tree holds its own strings, so the caller may drop the text afterwards.
  return Reader(text).Document(error);
}

}  // namespace lr
