#pragma once
// A small JSON reader for the settings file: the whole text into a tree of values.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lr {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0.0;
  std::string text;                  // String
  std::vector<JsonValue> items;      // Array
  std::map<std::string, JsonValue> members;  // Object

  const JsonValue* Member(std::string_view name) const;  // null when absent or not an object
};

// The value, or empty with *error saying where the text went wrong.
std::optional<JsonValue> ParseJson(std::string_view text, std::string* error);

}  // namespace lr
