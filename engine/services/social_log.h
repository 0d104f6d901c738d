#pragma once
// The social network where there is no SDK: every call is appended as one JSON line
// ({"time":…,"call":…,"args":{…}}) to social.log in the data folder, so what the game
// reports can be read back. No network and no login. The client token is never written:
// the line says only whether one was given.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/social.h"

namespace lr {

class LocalSocialNetwork final : public SocialNetwork {
 public:
  static constexpr const char* kFileName = "social.log";

  explicit LocalSocialNetwork(std::filesystem::path folder);  // the data folder

  bool IsInitialized() const override { return initialized_; }
  void Init(const SocialSettings& settings, std::function<void()> onInitComplete) override;
  void ActivateApp() override;
  void LogAppEvent(std::string_view name, float value) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void Append(std::string_view call, const std::string& args);  // args: a JSON object

  std::filesystem::path file_;
  bool initialized_ = false;
};

}  // namespace lr
