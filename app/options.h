#pragma once
// Command-line options of the lanerush program.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lr::app {

struct Options {
  bool headless = false;
  bool console = false;
  bool render = false;
  bool bot = false;
  int runs = 0;                                       // the bot's runs; 0: no limit
  std::optional<double> minutes;                      // the bot's game minutes
  std::optional<double> soakMinutes;                  // --soak: game minutes of bot runs under watch
  std::optional<std::filesystem::path> dataDir;
  std::uint64_t seed = 1;
  int fps = 60;
  bool antialias = true;                              // 4x multisampled edges where the GPU offers them
  int screenWidth = 1080;
  int screenHeight = 1920;
  bool screenGiven = false;                           // --screen was given: the window takes that size too
  std::optional<double> seconds;                      // how long the run lasts; headless without the console: 10
  std::optional<std::filesystem::path> screenshot;   // the last frame drawn, as PNG, when the run ends
  std::optional<std::filesystem::path> record;      // the whole session, written as a replay at exit
  std::optional<std::filesystem::path> replay;      // plays this replay instead of a new session
  bool help = false;
};

// Parses argv; on a bad option returns nothing and says why in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
const char* Usage();

}  // namespace lr::app
