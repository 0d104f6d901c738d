/*
 * Parses JSON by recursive descent: one position moves forward through the text, and Value chooses
 * a branch by the next character, calling itself for members and items. Document then requires
 * that only whitespace is left. Syntax errors the reader detects are thrown with the position and
 * the whole text. Lookups in the finished tree don't throw: a missing key or index gives a shared
 * null value, so lookups can be chained.
 */
#include "tests/app/json_value.h"

#include <cstdlib>
#include <stdexcept>

namespace lr::test {

namespace {

class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  JsonValue Document() {
    JsonValue value = Value();
    Space();
    if (i_ != s_.size()) Fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error("bad JSON (" + why + ") at " + std::to_string(i_) + ": " + s_);
  }
  void Space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  // Skips whitespace even when the character doesn't match, so callers may test for one separator
  // after another without calling Space themselves.
  bool Take(char c) {
    Space();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool Word(const char* word) {
    const std::string w = word;
    if (s_.compare(i_, w.size(), w) != 0) return false;
    i_ += w.size();
    return true;
  }
  std::string String() {
    if (!Take('"')) Fail("expected a string");
    std::string out;
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      if (c == '\\' && i_ < s_.size()) {
        const char e = s_[i_++];
        switch (e) {
          case 'n': c = '\n'; break;
          case 't': c = '\t'; break;
          case 'r': c = '\r'; break;
          case 'b': c = '\b'; break;
          case 'f': c = '\f'; break;
          case 'u': {
            const unsigned code = static_cast<unsigned>(std::stoul(s_.substr(i_, 4), nullptr, 16));
            i_ += 4;
            if (code < 0x80) {
              out += static_cast<char>(code);
            } else if (code < 0x800) {
              out += static_cast<char>(0xC0 | (code >> 6));
              out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
              out += static_cast<char>(0xE0 | (code >> 12));
              out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
              out += static_cast<char>(0x80 | (code & 0x3F));
            }
            // Goes on with the while loop, past the append below, which would add the backslash
            // still held in c.
            continue;
          }
          default: c = e;
        }
      }
      out += c;
    }
    if (i_ >= s_.size()) Fail("unterminated string");
    ++i_;
    return out;
  }
  JsonValue Value() {
    Space();
    if (i_ >= s_.size()) Fail("expected a value");
    JsonValue v;
    const char c = s_[i_];
    if (c == '{') {
      ++i_;
      v.kind = JsonValue::Kind::Object;
      if (Take('}')) return v;
      do {
        Space();
        std::string key = String();
        if (!Take(':')) Fail("expected ':'");
        // A repeated key keeps its last value. After a comma another key must follow, so {"a":1,}
        // fails in String.
        v.fields[key] = Value();
      } while (Take(','));
      if (!Take('}')) Fail("expected '}'");
    } else if (c == '[') {
      ++i_;
      v.kind = JsonValue::Kind::Array;
      if (Take(']')) return v;
      do v.items.push_back(Value());
      while (Take(','));
      if (!Take(']')) Fail("expected ']'");
    } else if (c == '"') {
      v.kind = JsonValue::Kind::String;
      v.text = String();
    } else if (Word("true")) {
      v.kind = JsonValue::Kind::Bool;
      v.boolean = true;
    } else if (Word("false")) {
      v.kind = JsonValue::Kind::Bool;
    } else if (Word("null")) {
    } else {
      char* end = nullptr;
      // No conversion leaves end at the start, which also catches stray characters such as the ]
      // in [1,].
      v.number = std::strtod(s_.c_str() + i_, &end);
      if (end == s_.c_str() + i_) Fail("expected a value");
      v.kind = JsonValue::Kind::Number;
      i_ = static_cast<std::size_t>(end - s_.c_str());
    }
    return v;
  }

  // A reference, so the text must outlive the reader; ParseJson's reader lasts for one expression.
  const std::string& s_;
  std::size_t i_ = 0;
};

const JsonValue kNull;

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
  const auto found = fields.find(key);
  return found == fields.end() ? kNull : found->second;
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
  return index < items.size() ? items[index] : kNull;
}

JsonValue ParseJson(const std::string& text) { return Reader(text).Document(); }

}  // namespace lr::test
