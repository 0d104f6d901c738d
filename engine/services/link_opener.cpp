/*
 * Decides which links may be opened and passes the accepted ones on. WebLinkOpener::Open asks
 * IsWebLink first and calls its launcher only for a link that passed. OpenInSystemBrowser and
 * LogLinkOnly both fit the launcher's signature and do no check of their own, so a link should
 * reach them through Open.
 */
#include "engine/services/link_opener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/log.h"

namespace lr {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// What a refused link looks like in the log: its scheme at most, never more of it.
std::string Described(std::string_view url) {
  const std::size_t colon = url.find(':');
  // A colon after more than 16 characters is hardly the end of a scheme; quoting what precedes it
  // would put the link's content in the log.
  if (colon == std::string_view::npos || colon > 16) return "a link without a web scheme";
  return "a '" + Lower(url.substr(0, colon)) + ":' link";
}

}  // namespace

bool IsWebLink(std::string_view url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  const std::string scheme = Lower(url.substr(0, colon));
  if (scheme != "http" && scheme != "https") return false;
  // Nothing a launcher might split or read as a second argument: no spaces, controls or quotes.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\')
      return false;
  const std::string_view rest = url.substr(colon + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const std::string_view host = authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
  return !host.empty() && host.front() != ':';
}

bool WebLinkOpener::Open(std::string_view url) {
  if (!IsWebLink(url)) {
    LogWarning("link refused: " + Described(url) + " is not an http or https address");
    return false;
  }
  // An opener made with an empty launcher answers false rather than calling it.
  return launch_ && launch_(std::string(url));
}

bool OpenInSystemBrowser(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  LogWarning(std::string("the system could not open a link: ") + SDL_GetError());
  return false;
}

bool LogLinkOnly(const std::string& url) {
  Log("link (headless, not opened): " + url);
  return true;
}

}  // namespace lr
