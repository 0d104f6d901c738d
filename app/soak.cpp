/*
 * Plays the game with a bot for a set number of game minutes and judges whether it stays healthy.
 * RunSoak drives one frame at a time, takes a sample as game minutes pass, and stops early when a
 * frame is too slow or no run makes progress. If neither happened, the samples go to FindGrowth,
 * which works through the kSeries table and reports the first reading that keeps rising. The
 * verdict is both the return value and the last line written to the output.
 */
#include "app/soak.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>

#include "app/bot.h"
#include "platform/object.h"
#include "player/Playermuving.h"

namespace lr::app {

namespace {

// One reading to judge. The member pointer lets a single loop in FindGrowth work on any of these
// readings, so a new one needs a field in SoakSample, a value in RunSoak's sample lambda and a row
// in kSeries.
struct Series {
  const char* name;
  double SoakSample::*field;
  GrowthTolerance tolerance;
  // Printed straight after the number, so a non-empty unit carries its own leading space.
  const char* unit;
};

// Readings swing with what the road holds (a flight's coin trail adds hundreds of coins for a
// while); the lowest readings of a healthy game stay within these.
constexpr Series kSeries[] = {
    {"live objects", &SoakSample::objects, {150.0, 0.05}, ""},
    {"running sequences", &SoakSample::sequences, {20.0, 0.10}, ""},
    {"live coins", &SoakSample::coins, {60.0, 0.10}, ""},
    {"resident memory", &SoakSample::residentKb, {4.0 * 1024.0, 0.05}, " kB"},
};

}  // namespace

std::optional<std::string> FindGrowth(const std::vector<SoakSample>& samples, double warmUpMinutes) {
  std::vector<const SoakSample*> judged;
  for (const SoakSample& s : samples)
    if (s.minute >= warmUpMinutes) judged.push_back(&s);
  const std::size_t n = judged.size();
  // With fewer than six samples after the warm-up nothing is judged, and the caller sees the same
  // result as for a steady game.
  if (n < 6) return std::nullopt;
  // Rounded down: ten samples give a third of 3, so samples 0 to 2 are compared with 7 to 9, and
  // the middle four count only towards the slope.
  const std::size_t third = n / 3;
  for (const Series& series : kSeries) {
    // The lowest readings of the first and the last third: what a run's end leaves standing
    // (coin trails, a full road) rises and falls; what leaks lifts the lowest readings too.
    double firstLow = judged[0]->*series.field, lastLow = judged[n - 1]->*series.field;
    for (std::size_t i = 0; i < third; ++i) firstLow = std::min(firstLow, judged[i]->*series.field);
    for (std::size_t i = n - third; i < n; ++i) lastLow = std::min(lastLow, judged[i]->*series.field);
    double mx = 0.0, my = 0.0;
    for (const SoakSample* s : judged) {
      mx += s->minute;
      my += s->*series.field;
    }
    mx /= static_cast<double>(n);
    my /= static_cast<double>(n);
    double sxy = 0.0, sxx = 0.0;
    for (const SoakSample* s : judged) {
      sxy += (s->minute - mx) * (s->*series.field - my);
      sxx += (s->minute - mx) * (s->minute - mx);
    }
    // The least-squares slope. sxx is zero when the judged samples all share one minute; the slope
    // is then 0 rather than a division by zero.
    const double slope = sxx > 0.0 ? sxy / sxx : 0.0;  // a game minute
    // For live objects, a firstLow of 2000 allows max(150, 100) = 150 and a firstLow of 4000
    // allows max(150, 200) = 200.
    const double tolerance = std::max(series.tolerance.absolute, series.tolerance.relative * firstLow);
    if (slope > 0.0 && lastLow - firstLow > tolerance) {
      char line[320];
      std::snprintf(line, sizeof line,
                    "%s keep growing: %+.0f%s a game minute; the lowest readings rose from %.0f to %.0f%s "
                    "(minutes %.0f to %.0f)",
                    series.name, slope, series.unit, firstLow, lastLow, series.unit, judged.front()->minute,
                    judged.back()->minute);
      return std::string(line);
    }
  }
  return std::nullopt;
}

double ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  // The total size comes first in statm and is read only to reach the resident size. Both are in
  // pages: 25600 resident pages of 4096 bytes make 102400 kB.
  if (!(statm >> pages >> resident)) return 0.0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

std::size_t CountCoins(const World& world) {
  std::size_t count = 0;
  // Looks at root objects only; a coin parented under another object is not counted.
  for (const GameObject* root : world.roots())
    if (root->CompareTag("coin")) ++count;
  return count;
}

int RunSoak(Game& game, const SoakOptions& options, std::FILE* out) {
  Bot bot(game, {.runs = 0, .minutes = options.minutes});
  std::vector<SoakSample> samples;
  const auto sample = [&](double minute) {
    const World& w = game.world();
    samples.push_back({minute, static_cast<double>(w.objectCount()), static_cast<double>(w.liveSequenceCount()),
                       static_cast<double>(CountCoins(w)), ResidentKb()});
    const SoakSample& s = samples.back();
    std::fprintf(out, "soak: minute %.0f: objects %.0f, sequences %.0f, coins %.0f, resident %.0f kB, runs %zu, deaths %d\n",
                 s.minute, s.objects, s.sequences, s.coins, s.residentKb, bot.runs().size(), bot.deaths());
    std::fflush(out);
  };

  // Progress: the run under way covering ground, or a run ending.
  double lastProgress = 0.0;
  float lastDistance = 0.0f;
  std::size_t lastRuns = 0;
  int nextMinute = 1;
  std::string failure;
  while (!bot.finished() && failure.empty() && !game.world().quitRequested()) {
    bot.BeforeFrame();
    const auto before = std::chrono::steady_clock::now();
    game.RunFrame();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    const double now = bot.gameSeconds();
    if (took > options.slowFrameSeconds) {
      char line[160];
      std::snprintf(line, sizeof line, "a frame took %.1f s of real time at game minute %.1f: the game stopped answering",
                    took, now / 60.0);
      failure = line;
    }
    const float distance = bot.runDistance();
    // The mark moves only after more than one unit, so small steps add up: from a mark of 10.0, a
    // distance of 10.6 is not yet progress but 11.1 is.
    if (bot.runs().size() != lastRuns || distance > lastDistance + 1.0f) {
      lastProgress = now;
      lastRuns = bot.runs().size();
      lastDistance = distance;
    } else if (distance < lastDistance) {
      lastDistance = distance;  // a new run began
    }
    // A slow-frame failure found in this same frame keeps its message.
    if (failure.empty() && now - lastProgress > options.stallGameSeconds) {
      char line[300];
      const Playermuving* runner = Playermuving::player.get();
      const Vec3 at = runner ? runner->transform().position() : Vec3(0.0f);
      std::snprintf(line, sizeof line,
                    "no run advanced or ended for %.0f game seconds (since minute %.1f), the runner at (%.2f, %.2f, "
                    "%.2f)%s: the game stopped answering",
                    now - lastProgress, lastProgress / 60.0, at.x, at.y, at.z,
                    Playermuving::isplay ? " in a run" : "");
      failure = line;
    }
    // Labelled with the whole minute, not the exact time: at 60.02 s this records minute 1, and
    // the next sample is due at 120 s.
    if (now >= nextMinute * 60.0) sample(nextMinute++);
  }
  bot.Finish();
  std::fputs(bot.Summary().c_str(), out);
  if (failure.empty())
    if (const std::optional<std::string> growth = FindGrowth(samples, options.warmUpMinutes)) failure = *growth;
  if (!failure.empty()) {
    std::fprintf(out, "soak: FAILED: %s\n", failure.c_str());
    return 1;
  }
  std::fprintf(out, "soak: passed: %zu samples, nothing kept growing after the first %.0f minute(s)\n", samples.size(),
               options.warmUpMinutes);
  return 0;
}

}  // namespace lr::app
