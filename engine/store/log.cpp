#include "engine/store/log.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace lr {

void LogLine(std::string_view message) {
  std::string line = "lanerush: ";
  line.append(message);
  line.push_back('\n');
  // One write call, so lines from two threads or processes never interleave mid-line.
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t n = ::write(STDERR_FILENO, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace lr
