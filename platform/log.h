#pragma once
// The engine's debug log: plain lines on standard error, never on standard output
// (standard output belongs to the console protocol).

#include <string_view>

namespace lr {

void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

}  // namespace lr
