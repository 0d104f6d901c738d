/*
 * Records the game's social calls as JSON lines in a local file. Init, ActivateApp and LogAppEvent
 * each build their arguments as JSON text and hand them to Append, which adds the time and the
 * call's name and opens the file anew for each line. Init also sets the initialized flag, but the
 * other calls do not test it and are logged without it.
 */
#include "engine/services/social_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "engine/services/json_quote.h"
#include "platform/log.h"

namespace lr {

namespace {

std::string Bool(bool value) { return value ? "true" : "false"; }

// Wall-clock time in UTC with milliseconds: 2026-12-26T06:40:12.345Z.
std::string Now() {
  // Seconds and milliseconds come from one reading of the clock; two readings could fall on either
  // side of a second and give a time that never was.
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return buffer;
}

}  // namespace

LocalSocialNetwork::LocalSocialNetwork(std::filesystem::path folder) : file_(std::move(folder) / kFileName) {}

void LocalSocialNetwork::Init(const SocialSettings& settings, std::function<void()> onInitComplete) {
  if (settings.appId.empty()) LogWarning("social: no app identifier in the settings");
  Append("init", "{\"appId\":" + JsonQuote(settings.appId) +
                     ",\"clientToken\":" + (settings.clientToken.empty() ? "\"none\"" : "\"given\"") +
                     ",\"cookie\":" + Bool(settings.cookie) + ",\"logging\":" + Bool(settings.logging) +
                     ",\"status\":" + Bool(settings.status) + ",\"xfbml\":" + Bool(settings.xfbml) +
                     ",\"frictionlessRequests\":" + Bool(settings.frictionlessRequests) +
                     ",\"locale\":" + JsonQuote(settings.locale) + "}");
  // Set before the callback, so code run by it already sees IsInitialized() as true. The callback
  // runs inside Init, before it returns, and also when the line could not be written.
  initialized_ = true;
  if (onInitComplete) onInitComplete();
}

void LocalSocialNetwork::ActivateApp() { Append("activateApp", "{}"); }

void LocalSocialNetwork::LogAppEvent(std::string_view name, float value) {
  char number[32];
  std::snprintf(number, sizeof number, "%g", static_cast<double>(value));
  Append("logAppEvent", "{\"name\":" + JsonQuote(name) + ",\"value\":" + number + "}");
}

// The call's name is quoted here but args goes in as it is, so it must already be valid JSON with
// its strings quoted.
void LocalSocialNetwork::Append(std::string_view call, const std::string& args) {
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << "{\"time\":\"" << Now() << "\",\"call\":" << JsonQuote(call) << ",\"args\":" << args << "}\n";
  // Without the flush a full disk could go unnoticed, since the buffered line would be written
  // only when the stream closes, after the test.
  out.flush();
  if (!out) LogWarning("social: cannot append to " + file_.string());
}

}  // namespace lr
