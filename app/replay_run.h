#pragma once
// The program's `--replay FILE`: plays a replay back headless (as fast as it goes) or in a
// window (at the recorded speed, with the replay bar), checks every state check, and prints
// one line: all matched, or the first frame that differs and what differs.

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/options.h"
#include "app/replay_file.h"

namespace lr::app {

// 0 when every check matched, 1 when the replay differs or cannot play, 2 for a file that is
// no replay of this game.
int RunReplay(const Options& options, std::FILE* out);

// Reads a replay file; null with *error saying why (missing, damaged, another version).
std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string* error);
// Writes it in one step (a temp file renamed over the old one).
bool WriteReplayFile(const std::filesystem::path& file, const Replay& replay, std::string* error);

}  // namespace lr::app
