#pragma once
// The soak: the bot plays runs back to back at full speed while, every game minute, the
// game's live objects, running sequences, live coins and the process's resident memory are
// read. Something that keeps growing after the first minute is a leak or a pile-up; a bot
// that gets nowhere for a long stretch, or a frame that takes seconds, is a game that has
// stopped answering.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"

namespace lr::app {

struct SoakSample {
  double minute = 0.0;         // game minutes since the soak began
  double objects = 0.0;        // World::objectCount
  double sequences = 0.0;      // World::liveSequenceCount
  double coins = 0.0;          // coin objects, shown or hidden
  double residentKb = 0.0;     // the process's resident memory
};

struct SoakOptions {
  double minutes = 10.0;
  double warmUpMinutes = 1.0;       // samples before this are not judged
  double slowFrameSeconds = 5.0;    // a frame taking longer (real time) is a game that hangs
  double stallGameSeconds = 120.0;  // no run advancing and none ending for this long: stuck
};

// A series that keeps growing: the first one found, said in a line; nothing when all hold.
// Over the samples after the warm-up (at least six), a series grows when its least-squares
// slope is positive and the lowest reading of the last third stands above the lowest of the
// first third by more than its tolerance (the larger of `absolute` and `relative` of that).
struct GrowthTolerance {
  double absolute;
  double relative;
};
std::optional<std::string> FindGrowth(const std::vector<SoakSample>& samples, double warmUpMinutes);

double ResidentKb();          // of this process, from /proc/self/statm; 0 where unreadable
std::size_t CountCoins(const World& world);

// Plays and watches; writes a line a game minute and the verdict to `out`. 0 when nothing grew
// and the game kept answering, else 1.
int RunSoak(Game& game, const SoakOptions& options, std::FILE* out);

}  // namespace lr::app
