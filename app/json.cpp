/*
 * Builds JSON by appending to one string, with a single flag in place of a stack. The flag says
 * that no comma is due: opening marks and keys set it, values and closing marks clear it, so
 * nesting needs no more state. Nothing checks the structure: the caller pairs each opening with
 * its end.
 */
#include "app/json.h"

#include <cmath>
#include <cstdio>

#include "engine/services/json_quote.h"

namespace lr::app {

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
  out_ += JsonQuote(key);
  out_ += ':';
  first_ = true;  // the value follows without a comma
  return *this;
}

Json& Json::Value(std::string_view text) {
  Separate();
  out_ += JsonQuote(text);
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
  // JSON has no way to write NaN or infinity, so both become null.
  if (!std::isfinite(number)) {
    out_ += "null";
    return *this;
  }
  char buf[32];
  // Nine significant digits bring a float back exactly, but round a double: 1234567891.5 is
  // written as 1.23456789e+09.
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
