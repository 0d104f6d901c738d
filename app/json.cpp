#include "app/json.h"

#include <cmath>
#include <cstdio>

namespace lr::app {

std::string EscapeJson(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out;
}

void Json::Separate() {
  if (!first_) out_ += ',';
  first_ = false;
}

Json& Json::Begin() {
  Separate();
  out_ += '{';
  first_ = true;
  return *this;
}

Json& Json::End() {
  out_ += '}';
  first_ = false;
  return *this;
}

Json& Json::BeginArray() {
  Separate();
  out_ += '[';
  first_ = true;
  return *this;
}

Json& Json::EndArray() {
  out_ += ']';
  first_ = false;
  return *this;
}

Json& Json::Key(std::string_view key) {
  Separate();
  out_ += '"';
  out_ += EscapeJson(key);
  out_ += "\":";
  first_ = true;  // the value follows without a comma
  return *this;
}

Json& Json::Value(std::string_view text) {
  Separate();
  out_ += '"';
  out_ += EscapeJson(text);
  out_ += '"';
  return *this;
}

Json& Json::Value(bool flag) {
  Separate();
  out_ += flag ? "true" : "false";
  return *this;
}

Json& Json::Value(int number) { return Value(static_cast<long long>(number)); }

Json& Json::Value(long long number) {
  Separate();
  out_ += std::to_string(number);
  return *this;
}

Json& Json::Value(double number) {
  Separate();
  if (!std::isfinite(number)) {
    out_ += "null";
    return *this;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", number);
  out_ += buf;
  return *this;
}

Json& Json::Value(Vec3 v) {
  BeginArray();
  Value(static_cast<double>(v.x));
  Value(static_cast<double>(v.y));
  Value(static_cast<double>(v.z));
  return EndArray();
}

Json& Json::Null() {
  Separate();
  out_ += "null";
  return *this;
}

}  // namespace lr::app
