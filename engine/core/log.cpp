/*
 * Sends log lines to stderr through one formatter, which puts the program's prefix and the level
 * first.
 */
#include "platform/log.h"

#include <cstdio>

namespace lr {

static void Write(const char* level, std::string_view line) {
  // The length is passed because a string_view need not end in a null.
  std::fprintf(stderr, "lanerush: %s%.*s\n", level, static_cast<int>(line.size()), line.data());
}

void Log(std::string_view line) { Write("", line); }
void LogWarning(std::string_view line) { Write("warning: ", line); }
void LogError(std::string_view line) { Write("error: ", line); }

}  // namespace lr
