#pragma once
// A small JSON reader for the console's replies in tests.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lr::test {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  bool boolean = false;
  double number = 0.0;
  std::string text;
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> fields;

  bool has(const std::string& key) const { return fields.count(key) != 0; }
  const JsonValue& operator[](const std::string& key) const;  // Null when missing
  const JsonValue& operator[](std::size_t index) const;
  bool ok() const { return (*this)["ok"].boolean; }
};

// Throws std::runtime_error on text that is not one JSON value.
JsonValue ParseJson(const std::string& text);

}  // namespace lr::test
