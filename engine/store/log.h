#pragma once
// One plain line to stderr, "lanerush: " first. Kept here until the engine has a shared logger.

#include <string_view>

namespace lr {

void LogLine(std::string_view message);

}  // namespace lr
