#pragma once
// Opening a link outside the game: the system browser, or the store the link leads to.
// Only http and https links are opened; anything else is refused with one log line.

#include <string_view>

namespace lr {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual bool Open(std::string_view url) = 0;  // false: refused, or the system could not open it
};

// An http or https URL with a host and nothing a launcher could read as more than a link.
bool IsWebLink(std::string_view url);

}  // namespace lr
