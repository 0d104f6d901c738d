#pragma once
// The social network: the game reports that it was opened and a few app events. No login.
// Its settings come from the game's settings file; the client token is a secret, which no
// log line, screen or file ever shows.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace lr {

// A value that is passed on but never printed: reading it takes an explicit reveal().
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}
  const std::string& reveal() const { return value_; }
  bool empty() const { return value_.empty(); }

 private:
  std::string value_;
};

struct SocialSettings {
  std::string appId;
  Secret clientToken;
  bool cookie = true;
  bool logging = true;
  bool status = true;
  bool xfbml = false;
  bool frictionlessRequests = true;
  std::string locale = "en_US";
};

class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  virtual bool IsInitialized() const = 0;
  // `onInitComplete` comes once, on the main thread, when initialisation has ended.
  virtual void Init(const SocialSettings& settings, std::function<void()> onInitComplete) = 0;
  virtual void ActivateApp() = 0;                                   // records one app activation
  virtual void LogAppEvent(std::string_view name, float value) = 0;  // fire and forget
};

}  // namespace lr
