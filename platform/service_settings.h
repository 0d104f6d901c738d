#pragma once
// The settings the game ships for its outside services: the connection check's address, the
// earn-coins tab's promotion entries and video reward, and the social network's settings.
// Read once at start from a JSON file beside the program (settings/services.json in the
// source tree); a missing or bad file gives empty settings and one log line.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/social.h"

namespace lr {

struct PromotionEntry {
  std::string title;    // the app's name, as the entry shows it
  std::string link;     // where following it leads
  std::string picture;  // the entry's picture, by name
  std::string coins;    // the coin value the entry shows and pays, as written
  std::string tag;      // "appios" marks an entry for another platform
};

struct ServiceSettings {
  std::string probeAddress;                // empty: every connection check fails quietly
  std::vector<PromotionEntry> promotions;
  int videoCoins = 0;                      // what a finished video on the earn-coins tab pays
  SocialSettings social;
};

// Parses the file's text; on an error returns empty settings and sets *error (may be null).
ServiceSettings ParseServiceSettings(std::string_view json, std::string* error);
// Reads and parses the file; a missing or bad one is logged once and gives empty settings.
ServiceSettings ReadServiceSettings(const std::filesystem::path& file);
// services.json beside the running program.
std::filesystem::path ShippedServiceSettingsPath();

}  // namespace lr
