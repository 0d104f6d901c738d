#pragma once
// A small JSON writer for the console's one-line replies (strings quoted as JsonQuote does:
// always UTF-8).

#include <string>
#include <string_view>

#include "platform/math.h"

namespace lr::app {

class Json {
 public:
  Json& Begin();  // {
  Json& End();    // }
  Json& Key(std::string_view key);
  Json& BeginArray();
  Json& EndArray();
  Json& Value(std::string_view text);
  Json& Value(const char* text) { return Value(std::string_view(text)); }
  Json& Value(bool flag);
  Json& Value(int number);
  Json& Value(long long number);
  Json& Value(double number);
  Json& Value(Vec3 v);
  Json& Null();
  const std::string& str() const { return out_; }

 private:
  void Separate();
  std::string out_;
  bool first_ = true;
};

}  // namespace lr::app
