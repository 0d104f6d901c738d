// lr_game_bench: the whole game, headless, played by the bot for a stretch of game time in a
// fresh data folder, every frame timed. Reports frames per wall second, the simulation's speed
// as a multiple of real time, and the cost of Game::RunFrame alone (the bot reads the game and
// scripts its input outside the timed span), set against two floors measured in the same run:
// the engine's empty frame (the game's own stages, no scene) and Bullet's own step.
//
//   lr_game_bench [--minutes M] [--seed N] [--fps N] [--empty-frames N] [--menu] [--slowest K]
//                 [--profile-frames N,M,...]
//
// --profile-frames, under `valgrind --tool=callgrind --collect-atstart=no`, writes the
// instructions of each frame named (counted from 1, as the slowest frames are listed) to a
// callgrind file of its own.
//
// --menu leaves the game on its menu (Play pressed once the title shows) instead of playing.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// The macro is defined in both branches, as 1 or 0, so the code below tests its value with #if.
// With 0, frames named by --profile-frames are still matched but nothing is collected or dumped.
#define LR_BENCH_CALLGRIND 1
#else
#define LR_BENCH_CALLGRIND 0
#endif

#include "app/bot.h"
#include "app/game.h"
#include "bench/support/allocation_count.h"
#include "engine/core/world_impl.h"
#include "engine/ads/local_rewarded_video.h"
#include "engine/anim/animation_stage.h"
#include "engine/input/input_stage.h"
#include "engine/physics/bullet_physics.h"
#include "engine/render/visibility.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"
#include "platform/input.h"
#include "platform/services.h"
#include "platform/world.h"

namespace {

using Clock = std::chrono::steady_clock;
using lr::app::Game;

// With the defaults the run is capped at 10 * 60 * 60 = 36000 frames, after 200000 timed empty
// ones.
struct BenchOptions {
  double minutes = 10.0;
  std::uint64_t seed = 1;
  int fps = 60;
  long long emptyFrames = 200000;
  bool menu = false;
  int slowest = 8;
  std::vector<long long> profileFrames;  // frames (from 1) whose instructions callgrind collects, each in a file of its own
};

// A flag that takes a value matches only when another argument follows it. A value flag given last
// therefore falls through to the final else and fails the parse, like an unknown flag. On false,
// main prints the usage and returns 2.
bool ParseArgs(int argc, char** argv, BenchOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--minutes" && hasValue) o.minutes = std::atof(argv[++i]);
    else if (arg == "--seed" && hasValue) o.seed = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--fps" && hasValue) o.fps = std::atoi(argv[++i]);
    else if (arg == "--empty-frames" && hasValue) o.emptyFrames = std::atoll(argv[++i]);
    else if (arg == "--slowest" && hasValue) o.slowest = std::atoi(argv[++i]);
    else if (arg == "--profile-frames" && hasValue) {
      // For "12,40", strtoll stops at the comma, 12 is stored and `at` moves past the comma; after
      // 40 `end` is on the terminator, which ends the loop. A piece with no digits, a frame below
      // 1 or another separator fails the whole parse.
      for (const char* at = argv[++i]; *at;) {
        char* end = nullptr;
        const long long frame = std::strtoll(at, &end, 10);
        if (end == at || frame < 1 || (*end != ',' && *end != '\0')) return false;
        o.profileFrames.push_back(frame);
        at = *end ? end + 1 : end;
      }
    } else if (arg == "--menu") o.menu = true;
    else return false;
  }
  // atof and atoi give 0 for text that is not a number, so such a value for the minutes or the
  // rate is refused here. The rate must be positive because main divides by it. A `slowest` of 0
  // is allowed and turns the lists of worst frames off.
  return o.minutes > 0.0 && o.fps > 0 && o.emptyFrames > 0 && o.slowest >= 0;
}

// Under valgrind's callgrind (`--collect-atstart=no`), collects the instructions of the
// frames asked for, one dump each ("frame N"): a repeatable measure of a slow frame on a
// machine whose clock others share. Outside valgrind it costs nothing.
bool ProfileFrame(const BenchOptions& o, long long frame) {
  // A true result obliges the caller to call ProfiledFrameDone after the frame, since collection
  // is a toggle and the two calls must pair up. The search runs before the clock is read, so it
  // stays out of the frame's time.
  if (std::find(o.profileFrames.begin(), o.profileFrames.end(), frame) == o.profileFrames.end()) return false;
#if LR_BENCH_CALLGRIND
  CALLGRIND_TOGGLE_COLLECT;
#endif
  return true;
}

void ProfiledFrameDone(long long frame) {
#if LR_BENCH_CALLGRIND
  // Collection goes off first, so building the dump's name is not counted in the frame. The dump
  // also zeroes callgrind's counters, which keeps each file to its own frame.
  CALLGRIND_TOGGLE_COLLECT;
  const std::string name = "frame " + std::to_string(frame);
  CALLGRIND_DUMP_STATS_AT(name.c_str());
#else
  (void)frame;
#endif
}

// Mean, median, 99th percentile and maximum of a set of durations, in microseconds.
struct Spread {
  double mean = 0, p50 = 0, p99 = 0, max = 0;
  std::size_t count = 0;
};

// The vector is taken by value because it gets sorted; a caller that passes a named list keeps its
// frame order. An empty set returns all zeros before the division and the back() call, which need
// at least one value.
Spread SpreadOf(std::vector<double> micros) {
  Spread s;
  s.count = micros.size();
  if (micros.empty()) return s;
  std::sort(micros.begin(), micros.end());
  // Nearest rank: the smallest value with at least p of the set at or below it.
  const auto rank = [&](double p) {
    // With five values, p50 gives ceil(2.5) = 3, the third smallest at index 2, and p99 gives
    // ceil(4.95) = 5, the largest. The clamp keeps the rank between 1 and the size, so the index
    // stays inside the vector.
    const std::size_t at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(micros.size())));
    return micros[std::clamp<std::size_t>(at, 1, micros.size()) - 1];
  };
  s.mean = std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
  s.p50 = rank(0.50);
  s.p99 = rank(0.99);
  s.max = micros.back();
  return s;
}

// The column widths match the heading line main prints above the table, so the two have to change
// together.
void PrintSpread(const char* what, const Spread& s) {
  std::printf("  %-44s %9.1f %9.1f %9.1f %10.1f   (%zu)\n", what, s.mean, s.p50, s.p99, s.max, s.count);
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The engine under the game with nothing in it: the engine the game assembles, headless, around
// an empty scene.
struct EmptyWorld {
  // `engine` must stay declared before `world`: members are initialised in declaration order, and
  // the reference is taken from the engine just made.
  std::unique_ptr<lr::Engine> engine;
  lr::World& world;

  explicit EmptyWorld(const std::filesystem::path& folder) : engine(Make(folder)), world(engine->world()) {
    world.RegisterScene("empty", [](lr::World&) {});
    world.LoadNow("empty");
  }
  // A failure here ends the process with status 1, so the constructor can use the returned engine
  // without testing it.
  static std::unique_ptr<lr::Engine> Make(const std::filesystem::path& folder) {
    lr::EngineOptions options;
    options.dataFolder = folder;
    std::string error;
    std::unique_ptr<lr::Engine> engine = lr::Engine::Create(options, &error);
    if (!engine) {
      std::fprintf(stderr, "lr_game_bench: %s\n", error.c_str());
      std::exit(1);
    }
    return engine;
  }
};

// The first 600 frames are run untimed. The vector is reserved up front, so storing a sample does
// not regrow it between timed frames. The engine lives in this function, so it is gone before main
// creates the game.
Spread TimeEmptyFrames(const std::filesystem::path& folder, long long frames, float frameSeconds) {
  EmptyWorld empty(folder);
  for (int i = 0; i < 600; ++i) empty.world.RunFrame(frameSeconds);  // warm
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(frames));
  for (long long i = 0; i < frames; ++i) {
    const auto begin = Clock::now();
    empty.world.RunFrame(frameSeconds);
    micros.push_back(Micros(Clock::now() - begin));
  }
  return SpreadOf(std::move(micros));
}

// What plays the game: the bot, or a hand that presses Play once the title shows and then
// leaves the game on its menu.
class Player {
 public:
  // main's loop asks finished(), calls BeforeFrame(), reads playing() and then runs the game's
  // frame. Work done in BeforeFrame is timed apart from Game::RunFrame. Finish() comes once after
  // the loop and Summary() last, at the end of the report.
  virtual ~Player() = default;
  virtual void BeforeFrame() = 0;
  virtual bool finished() const = 0;
  virtual bool playing() const = 0;
  virtual void Finish() {}
  virtual std::string Summary() const = 0;
  virtual long long plans() const { return 0; }  // the bot's walks over the road ahead
};

class MenuPlayer final : public Player {
 public:
  explicit MenuPlayer(Game& game) : game_(game) {}
  void BeforeFrame() override {
    // The search for the button is repeated each frame until its status is Ok, and is put off
    // while scripted input is still active. Once the tap is scripted the flag stops further
    // presses.
    if (pressedPlay_ || game_.input().scripted()) return;
    const lr::ClickTarget play = lr::FindClickTarget(game_.world(), game_.screen(), "Play_Btn");
    if (play.status != lr::ClickStatus::Ok) return;
    game_.input().Script(lr::TapTrack(play.centre));
    pressedPlay_ = true;
  }
  // Never finished, so the frame limit in main, or the game asking to quit, ends a menu run.
  bool finished() const override { return false; }
  bool playing() const override { return false; }
  std::string Summary() const override { return pressedPlay_ ? "the game stayed on its menu\n" : "Play never showed\n"; }

 private:
  Game& game_;
  bool pressedPlay_ = false;
};

class BotPlayer final : public Player {
 public:
  // The bot gets the same number of minutes that main turns into its frame limit; the loop stops
  // at whichever end comes first.
  BotPlayer(Game& game, double minutes) : bot_(game, lr::app::BotOptions{.runs = 0, .minutes = minutes}) {}
  void BeforeFrame() override { bot_.BeforeFrame(); }
  bool finished() const override { return bot_.finished(); }
  bool playing() const override { return bot_.playing(); }
  void Finish() override { bot_.Finish(); }
  std::string Summary() const override { return bot_.Summary(); }
  long long plans() const override { return bot_.plansMade(); }

 private:
  lr::app::Bot bot_;
};

std::unique_ptr<Player> MakePlayer(Game& game, const BenchOptions& options) {
  if (options.menu) return std::make_unique<MenuPlayer>(game);
  return std::make_unique<BotPlayer>(game, options.minutes);
}

// The stage is told by its dynamic type, so a stage of a new class is reported as "other stage"
// until it gets a line here.
const char* StageName(lr::FrameStage* stage) {
  if (dynamic_cast<lr::InputStage*>(stage)) return "input";
  if (dynamic_cast<lr::UiSystem*>(stage)) return "interface (layout, pointer)";
  if (dynamic_cast<lr::AnimationStage*>(stage)) return "animation";
  if (dynamic_cast<lr::LocalRewardedVideo*>(stage)) return "rewarded video";
  if (dynamic_cast<lr::BulletPhysics*>(stage)) return "physics (all of it)";
  if (dynamic_cast<lr::VisibilityStage*>(stage)) return "visibility (scene walk, culling, hooks)";
  return "other stage";
}

// Where a frame's time goes, a part at a time, in microseconds a frame.
void PrintFrameParts(const lr::FrameTimes& parts, const std::vector<lr::FrameStage*>& stages, double bulletSeconds) {
  // The times in `parts` are totals in seconds over the run. For example, 0.36 s over 36000 frames
  // prints as 10.0 microseconds. The floor of 1 avoids a division by zero when no frame ran.
  const double perFrame = 1e6 / static_cast<double>(std::max(1LL, parts.frames));
  std::printf("\n  where a frame goes (microseconds a frame, over %lld frames)\n", parts.frames);
  const auto line = [&](const char* what, double seconds) { std::printf("    %-44s %8.1f\n", what, seconds * perFrame); };
  line("start hooks", parts.starts);
  line("physics-step hooks of components", parts.physicsHooks);
  line("frame hooks of components", parts.frameHooks);
  line("timed sequences", parts.sequences);
  line("after the frame (destroys, frees, loads)", parts.afterFrame);
  // Times are matched to stages by position, so both lists must be in the same order; the double
  // bound stops at the shorter one.
  for (std::size_t i = 0; i < stages.size() && i < parts.stages.size(); ++i) {
    line(StageName(stages[i]), parts.stages[i]);
    // These two lines split the physics line just printed and are not additional time: the second
    // is what remains of the stage once Bullet's own seconds are taken away.
    if (dynamic_cast<lr::BulletPhysics*>(stages[i])) {
      line("  of it Bullet's stepSimulation", bulletSeconds);
      line("  of it the engine around Bullet", parts.stages[i] - bulletSeconds);
    }
  }
}

// The frame's parts as one list: the named parts, then the stages in order.
constexpr std::size_t kNamedParts = 5;
// Parts 0 to 4 are the named times and 5 upwards index the stages, so part 7 is stages[2]. A stage
// not in the list counts as 0, which matters on the first frame, when the earlier snapshot has no
// stage times yet.
double PartSeconds(const lr::FrameTimes& t, std::size_t part) {
  switch (part) {
    case 0: return t.starts;
    case 1: return t.physicsHooks;
    case 2: return t.frameHooks;
    case 3: return t.sequences;
    case 4: return t.afterFrame;
    default: return part - kNamedParts < t.stages.size() ? t.stages[part - kNamedParts] : 0.0;
  }
}
// The names must follow the order of the cases in PartSeconds, because a FrameRecord stores only
// the part's number.
std::string PartName(std::size_t part, const std::vector<lr::FrameStage*>& stages) {
  static const char* const kNames[kNamedParts] = {"start hooks", "physics-step hooks", "frame hooks", "sequences",
                                                  "after the frame"};
  if (part < kNamedParts) return kNames[part];
  return part - kNamedParts < stages.size() ? StageName(stages[part - kNamedParts]) : "?";
}

// One record is kept for every frame of the run, so the fields are narrow. The frame's number is
// not stored: it is the record's index plus 1.
struct FrameRecord {
  float gameMicros;
  float bulletMicros;
  float biggestPartMicros;  // the frame's largest part
  std::uint32_t allocations;  // heap allocations the frame made
  std::uint16_t layouts;      // times the interface laid its canvases out in the frame
  std::uint8_t biggestPart;
  std::uint8_t steps;
  bool playing;
  bool load;  // a scene loaded at its end
};

}  // namespace

// Measures the empty engine, then the game, and prints the report from the stored records. It
// returns 2 for bad arguments, 1 when setup fails and 0 otherwise; a target printed as MISSED does
// not change the status.
int main(int argc, char** argv) {
  BenchOptions options;
  if (!ParseArgs(argc, argv, options)) {
    std::fputs("usage: lr_game_bench [--minutes M] [--seed N] [--fps N] [--empty-frames N] [--menu] [--slowest K]\n"
               "       [--profile-frames N,M,...]\n",
               stderr);
    return 2;
  }
  // The last argument, 0, leaves a driver already set in the environment alone. This has to come
  // before any engine is made, because OpenAL Soft reads the variable when it starts.
  setenv("ALSOFT_DRIVERS", "null", 0);  // headless: no sound device

  // mkdtemp writes the folder's real name over the X characters, so this must be a writable array
  // and not a pointer to a literal.
  char folderTemplate[] = "/tmp/lr_game_bench_XXXXXX";
  if (!mkdtemp(folderTemplate)) {
    std::perror("lr_game_bench: mkdtemp");
    return 1;
  }
  const std::filesystem::path folder = folderTemplate;
  const float frameSeconds = 1.0f / static_cast<float>(options.fps);

  // (a) The empty frame, first: the game's run below has the machine warm either way.
  const Spread empty = TimeEmptyFrames(folder / "empty", options.emptyFrames, frameSeconds);

  lr::app::Options gameOptions;
  gameOptions.headless = true;
  gameOptions.dataDir = folder;
  gameOptions.seed = options.seed;
  gameOptions.fps = options.fps;
  std::string error;
  const auto createBegin = Clock::now();
  std::unique_ptr<Game> game = Game::Create(gameOptions, &error);
  const double createMillis = Micros(Clock::now() - createBegin) / 1000.0;
  if (!game) {
    std::fprintf(stderr, "lr_game_bench: %s\n", error.c_str());
    return 1;
  }
  // The Bullet timings are read through the concrete class. The pointer form of dynamic_cast gives
  // null for another physics service or for none, and the benchmark then stops.
  auto* physics = dynamic_cast<lr::BulletPhysics*>(game->world().services().physics);
  if (!physics) {
    std::fputs("lr_game_bench: the game runs no Bullet physics\n", stderr);
    return 1;
  }

  // Adding 0.5 rounds to the nearest whole frame: 0.01 minutes at 60 a second is 36 frames, even
  // if the product comes out slightly below 36.
  const long long frames = static_cast<long long>(options.minutes * 60.0 * options.fps + 0.5);
  std::vector<FrameRecord> records;
  records.reserve(static_cast<std::size_t>(frames));
  std::size_t peakObjects = 0, peakSequences = 0;
  lr::FrameTimes parts;
  // The world adds its timings to `parts` through this pointer while the loop runs. `parts` is a
  // local destroyed before `game`, so the pointer is cleared again after the loop.
  game->world().impl().frameTimes = &parts;
  // Stays null if no stage is a UiSystem, and the layout counts are then recorded as 0.
  const lr::UiSystem* ui = nullptr;
  for (lr::FrameStage* stage : game->world().impl().stages)
    if (const auto* found = dynamic_cast<const lr::UiSystem*>(stage)) ui = found;
  {
    // The player holds a reference to the game, so it lives in this inner block and is destroyed
    // before game.reset() below.
    const std::unique_ptr<Player> playerMade = MakePlayer(*game, options);
    Player& player = *playerMade;
    const auto runBegin = Clock::now();
    Clock::duration inGame{};
    // A snapshot of the running totals as they stood before the frame; subtracting it from `parts`
    // gives the time of one frame.
    lr::FrameTimes before = parts;
    before.stages.reserve(game->world().impl().stages.size() + 4);
    std::vector<float> botMicros;  // the player's BeforeFrame, each frame
    botMicros.reserve(static_cast<std::size_t>(frames));
    for (long long i = 0; i < frames && !player.finished() && !game->world().quitRequested(); ++i) {
      const auto botBegin = Clock::now();
      player.BeforeFrame();
      botMicros.push_back(static_cast<float>(Micros(Clock::now() - botBegin)));
      // Read before the frame runs, so it tells whether a run was on as the frame began, not how
      // the frame left it.
      const bool playing = player.playing();
      const long long layoutsBefore = ui ? ui->layoutPasses() : 0;
      // The counters are read on both sides of RunFrame, so allocations by the player or by this
      // loop's own bookkeeping are left out.
      const long long allocationsBefore = lr::bench::HeapAllocations();
      const bool profiled = ProfileFrame(options, i + 1);
      const auto begin = Clock::now();
      game->RunFrame();
      const auto spent = Clock::now() - begin;
      // Taken before ProfiledFrameDone, which builds a string that could add an allocation to the
      // frame's count.
      const long long allocations = lr::bench::HeapAllocations() - allocationsBefore;
      if (profiled) ProfiledFrameDone(i + 1);
      const long long layouts = ui ? ui->layoutPasses() - layoutsBefore : 0;
      inGame += spent;
      const lr::BulletPhysics::BulletTime& bullet = physics->bulletTime();
      std::size_t biggest = 0;
      // Starting below zero means a part is chosen even when all of them took no time. The strict
      // comparison keeps the earlier part on a tie. If the frame hooks' total goes from 2.000 s to
      // 2.003 s, that part took 3 ms.
      double biggestSeconds = -1.0;
      for (std::size_t part = 0; part < kNamedParts + parts.stages.size(); ++part) {
        const double took = PartSeconds(parts, part) - PartSeconds(before, part);
        if (took > biggestSeconds) {
          biggest = part;
          biggestSeconds = took;
        }
      }
      before.starts = parts.starts;  // field by field: the stage list keeps its memory
      before.physicsHooks = parts.physicsHooks;
      before.frameHooks = parts.frameHooks;
      before.sequences = parts.sequences;
      before.afterFrame = parts.afterFrame;
      // A changed count means a scene was loaded in this frame. The flag later keeps such frames
      // out of the steady-state figures.
      const bool load = parts.sceneLoads != before.sceneLoads;
      before.sceneLoads = parts.sceneLoads;
      before.stages.assign(parts.stages.begin(), parts.stages.end());
      // The layout count is capped before it is narrowed: without the min, 65536 would wrap to 0
      // in 16 bits and read as a frame with no layout.
      records.push_back({static_cast<float>(Micros(spent)), static_cast<float>(bullet.frameSeconds * 1e6),
                         static_cast<float>(biggestSeconds * 1e6), static_cast<std::uint32_t>(allocations),
                         static_cast<std::uint16_t>(std::min(layouts, 65535LL)), static_cast<std::uint8_t>(biggest),
                         static_cast<std::uint8_t>(bullet.frameSteps), playing, load});
      // The mask is zero for frames 0, 64, 128 and so on, so the printed peaks are the highest of
      // these samples.
      if ((i & 63) == 0) {
        peakObjects = std::max(peakObjects, game->world().objectCount());
        peakSequences = std::max(peakSequences, game->world().liveSequenceCount());
      }
    }
    // The wall time is closed before Finish() and the printing, so neither counts towards the
    // speed.
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - runBegin).count();
    game->world().impl().frameTimes = nullptr;
    const double gameSeconds = std::chrono::duration<double>(inGame).count();
    player.Finish();

    // The count comes from the records, not from `frames`, because the loop may stop early. 36000
    // frames at 1/60 s are 600 s of game time, and if they took 1 s of wall time the speed is
    // 600x.
    const double ran = static_cast<double>(records.size());
    const double simulated = ran * frameSeconds;
    std::printf("lr_game_bench: %s, seed %llu, %d frames a second, data in %s\n",
                options.menu ? "the game on its menu" : "the bot playing", static_cast<unsigned long long>(options.seed),
                options.fps, folder.c_str());
    std::printf("  game made in %.1f ms; %.0f frames = %.1f s of game time (at 1/%d s a frame)\n", createMillis, ran,
                simulated, options.fps);
    std::printf("  wall time %.2f s (Game::RunFrame %.2f s, the rest the bot and the loop)\n", wallSeconds, gameSeconds);
    std::printf("  frames per wall second %.0f (Game::RunFrame alone: %.0f)\n", ran / wallSeconds, ran / gameSeconds);
    std::printf("  simulation speed %.0fx real time (Game::RunFrame alone: %.0fx)\n", simulated / wallSeconds,
                simulated / gameSeconds);
    std::printf("  physics steps %lld (Bullet in them %.2f s); peak live objects %zu, sequences %zu\n",
                static_cast<long long>(game->world().time().physicsStepCount), physics->bulletTime().totalSeconds,
                peakObjects, peakSequences);
    std::printf("\n  microseconds                                      mean       p50       p99        max   (frames)\n");
    std::vector<double> all, inRun, bulletAll, bulletStep, outsideBullet, allocationsPerFrame;
    for (const FrameRecord& r : records) {
      allocationsPerFrame.push_back(r.allocations);
      all.push_back(r.gameMicros);
      if (r.playing) inRun.push_back(r.gameMicros);
      bulletAll.push_back(r.bulletMicros);
      // A frame may take a number of physics steps other than one, so this list keeps only the
      // frames with exactly one and shows what a single step costs.
      if (r.steps == 1) bulletStep.push_back(r.bulletMicros);
      // The subtraction is made frame by frame, because the percentiles of a difference cannot be
      // had by subtracting two percentiles.
      outsideBullet.push_back(r.gameMicros - r.bulletMicros);
    }
    PrintSpread("Game::RunFrame, every frame", SpreadOf(all));
    if (!options.menu) PrintSpread("Game::RunFrame, frames during a run", SpreadOf(inRun));
    PrintSpread("  of it outside Bullet's step", SpreadOf(outsideBullet));
    PrintSpread("(a) empty frame: the stages, no scene", empty);
    PrintSpread("(b) Bullet's stepSimulation, per frame", SpreadOf(bulletAll));
    PrintSpread("(b) Bullet's stepSimulation, one-step frames", SpreadOf(bulletStep));
    PrintFrameParts(parts, game->world().impl().stages, physics->bulletTime().totalSeconds);
    if (!options.menu) {
      const Spread bot = SpreadOf(std::vector<double>(botMicros.begin(), botMicros.end()));
      // The cost of a plan is all the bot's time shared over its plans: a mean of 2 us over 36000
      // frames with 7200 plans gives 10 us each. With no plans, 0 is printed instead of dividing.
      const long long plans = player.plans();
      std::printf("\n  the bot's BeforeFrame, us a frame: mean %.2f, p50 %.2f, p99 %.2f, max %.1f; %lld plans (%.1f us each, "
                  "%.2f a game second)\n",
                  bot.mean, bot.p50, bot.p99, bot.max, plans,
                  plans > 0 ? bot.mean * ran / static_cast<double>(plans) : 0.0, static_cast<double>(plans) / simulated);
    }
    long long layoutPasses = 0, framesLaidOut = 0, runFrames = 0, runFramesLaidOut = 0;
    for (const FrameRecord& r : records) {
      layoutPasses += r.layouts;
      // The comparisons and flags add up as 0 or 1, so these sums count frames, while
      // `layoutPasses` counts every pass.
      framesLaidOut += r.layouts > 0;
      runFrames += r.playing;
      runFramesLaidOut += r.playing && r.layouts > 0;
    }
    std::printf("\n  interface layout passes: %lld in %.0f frames; frames that laid out %lld (%.1f %%)", layoutPasses, ran,
                framesLaidOut, ran > 0 ? 100.0 * static_cast<double>(framesLaidOut) / ran : 0.0);
    if (runFrames > 0)
      std::printf(", of the frames during a run %lld (%.1f %%)", runFramesLaidOut,
                  100.0 * static_cast<double>(runFramesLaidOut) / static_cast<double>(runFrames));
    std::printf("\n");
    const Spread heap = SpreadOf(allocationsPerFrame);
    std::printf("\n  heap allocations a frame (Game::RunFrame alone): mean %.1f, p50 %.0f, p99 %.0f, max %.0f\n", heap.mean,
                heap.p50, heap.p99, heap.max);
    {
      // Which frames still allocate, the most first: the frames to profile (--profile-frames).
      std::vector<std::size_t> allocating;
      // The list holds indices from 0; they are printed plus 1 so that they can be given to
      // --profile-frames as they stand.
      for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].allocations > 0 && !records[i].load) allocating.push_back(i);
      std::printf("  frames outside scene loads that allocated: %zu of %zu", allocating.size(), records.size());
      const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(options.slowest), allocating.size());
      // Only the first k places are put in order, which is all that gets printed; k is capped at
      // the list's size so the middle iterator stays in range.
      std::partial_sort(allocating.begin(), allocating.begin() + static_cast<std::ptrdiff_t>(k), allocating.end(),
                        [&](std::size_t a, std::size_t b) { return records[a].allocations > records[b].allocations; });
      for (std::size_t i = 0; i < k; ++i)
        std::printf("%s frame %zu (%u)", i == 0 ? "; the most:" : ",", allocating[i] + 1, records[allocating[i]].allocations);
      std::printf("\n");
    }
    if (!options.menu) {
      // The frames of the runs, each run's first frame left out (its start builds the road
      // and hides what it does not show): the run's steady state.
      std::vector<double> inRunAllocations;
      std::size_t inRunAllocating = 0;
      // Starts at 1 because each frame is checked against the one before. For playing flags no,
      // yes, yes, yes, the second frame is dropped as the run's first and the last two are
      // counted.
      for (std::size_t i = 1; i < records.size(); ++i) {
        if (!records[i].playing || !records[i - 1].playing || records[i].load) continue;
        inRunAllocations.push_back(records[i].allocations);
        inRunAllocating += records[i].allocations > 0;
      }
      const Spread run = SpreadOf(inRunAllocations);
      std::printf("  of the frames during a run (each run's first left out): mean %.2f, p50 %.0f, p99 %.0f, max %.0f; "
                  "%zu of %zu allocated\n",
                  run.mean, run.p50, run.p99, run.max, inRunAllocating, inRunAllocations.size());
    }
    std::printf("\n  targets: game logic plus physics p99 <= 500 us: %s; simulation >= 500x real time: %s\n",
                SpreadOf(all).p99 <= 500.0 ? "met" : "MISSED", simulated / wallSeconds >= 500.0 ? "met" : "MISSED");
    {
      const Spread frame = SpreadOf(all);
      // The floor avoids a division by zero if Bullet's mean is 0. A frame mean of 50 us over a
      // Bullet mean of 25 us gives 2.00x, which meets both the limit and the goal.
      const double overBullet = frame.mean / std::max(1e-9, SpreadOf(bulletAll).mean);
      std::printf("  the frame over Bullet's step %.2fx <= 2.5x (goal 2x): %s; p99 %.1f us <= 150 us: %s; "
                  "Game::RunFrame alone %.0fx >= 500x real time: %s\n",
                  overBullet, overBullet <= 2.5 ? (overBullet <= 2.0 ? "met, the goal too" : "met") : "MISSED", frame.p99,
                  frame.p99 <= 150.0 ? "met" : "MISSED", simulated / gameSeconds,
                  simulated / gameSeconds >= 500.0 ? "met" : "MISSED");
    }
    if (!options.menu)
      std::printf("  the bot's share <= 10 us a frame: %s; the bot-played run >= 300x real time: %s\n",
                  SpreadOf(std::vector<double>(botMicros.begin(), botMicros.end())).mean <= 10.0 ? "met" : "MISSED",
                  simulated / wallSeconds >= 300.0 ? "met" : "MISSED");

    // A `slowest` of 0 skips this whole section, including the slowest frame outside scene loads.
    if (options.slowest > 0 && !records.empty()) {
      std::vector<std::size_t> order(records.size());
      // Indices are sorted rather than the records, which keeps each frame's number and leaves the
      // records in time order for the scan that follows.
      std::iota(order.begin(), order.end(), 0);
      const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(options.slowest), order.size());
      std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k), order.end(),
                        [&](std::size_t a, std::size_t b) { return records[a].gameMicros > records[b].gameMicros; });
      std::printf("\n  slowest frames: frame (game second), us, Bullet us, steps, in a run, its largest part (us)\n");
      for (std::size_t i = 0; i < k; ++i) {
        const FrameRecord& r = records[order[i]];
        std::printf("    %8zu (%7.1f s) %9.1f %9.1f %d %-3s  %s (%.1f)%s\n", order[i] + 1,
                    static_cast<double>(order[i] + 1) * frameSeconds, static_cast<double>(r.gameMicros),
                    static_cast<double>(r.bulletMicros), r.steps, r.playing ? "yes" : "no",
                    PartName(r.biggestPart, game->world().impl().stages).c_str(), static_cast<double>(r.biggestPartMicros),
                    r.load ? ", a scene load" : "");
      }
      // The size serves as "none found yet". The loop tests for it before comparing times, so
      // records[steadiest] is never read out of range, and if every frame loaded a scene nothing
      // is printed.
      std::size_t steadiest = records.size();  // the slowest frame with no scene load
      for (std::size_t i = 0; i < records.size(); ++i)
        if (!records[i].load && (steadiest == records.size() || records[i].gameMicros > records[steadiest].gameMicros))
          steadiest = i;
      if (steadiest < records.size()) {
        const FrameRecord& r = records[steadiest];
        std::printf("  slowest frame outside scene loads: %.1f us, frame %zu (%.1f s), its largest part %s (%.1f); "
                    "target <= 4 ms: %s\n",
                    static_cast<double>(r.gameMicros), steadiest + 1, static_cast<double>(steadiest + 1) * frameSeconds,
                    PartName(r.biggestPart, game->world().impl().stages).c_str(), static_cast<double>(r.biggestPartMicros),
                    r.gameMicros <= 4000.0f ? "met" : "MISSED");
      }
    }
    std::printf("\n%s", player.Summary().c_str());
  }
  // The game is destroyed before its data folder is deleted, so nothing it does on the way out
  // meets a missing folder. The error_code form of remove_all reports a failed delete without
  // throwing, and the result is ignored.
  game.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
