#pragma once
// Opening links: every link is checked (http or https only, see IsWebLink) before it reaches
// the launcher, which opens it without a shell. The windowed game launches SDL's URL opener;
// a headless run only logs the link.

#include <functional>
#include <string>
#include <string_view>

#include "platform/links.h"

namespace lr {

class WebLinkOpener final : public LinkOpener {
 public:
  using Launcher = std::function<bool(const std::string& url)>;

  explicit WebLinkOpener(Launcher launch) : launch_(std::move(launch)) {}
  bool Open(std::string_view url) override;

 private:
  Launcher launch_;
};

bool OpenInSystemBrowser(const std::string& url);  // SDL_OpenURL
bool LogLinkOnly(const std::string& url);          // headless: says which link it would open

}  // namespace lr
