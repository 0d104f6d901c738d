// A frame of the game in steady state makes no heap allocation: on the menu, and while the
// bot plays a run, also where it builds objects (the road ahead, a pickup's effect) or
// switches colliders on: objects, components, their lists and the physics' records of
// colliders come from pools the world and the physics keep. A few frames still do (the pools
// or a work list growing past the most they held so far, a sequence frame of a size not seen
// before, a profile write; in a run about one in 90 today): a work list that allocates every
// frame, or each object made that allocates, shows as many of them. On the menu, frames that
// build objects or switch colliders count as loads. Counted with the benchmarks' allocation
// hook, which this program links.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/game.h"
#include "bench/support/allocation_count.h"
#include "engine/physics/bullet_physics.h"
#include "tests/store/temp_dir.h"

namespace lr::app {
namespace {

std::unique_ptr<Game> Start(const test::TempDir& folder) {
  Options options;
  options.headless = true;
  options.dataDir = folder.Path();
  options.seed = 2;
  std::string error;
  std::unique_ptr<Game> game = Game::Create(options, &error);
  EXPECT_TRUE(game) << error;
  return game;
}

// A frame's heap allocations, and whether it built objects or switched colliders on or off.
struct FrameCount {
  long long allocations = 0;
  bool loads = false;
};

// `frames` frames, `before` called ahead of each.
template <class Before>
std::vector<FrameCount> Count(Game& game, int frames, Before before) {
  const auto* physics = dynamic_cast<const BulletPhysics*>(game.world().services().physics);
  EXPECT_TRUE(physics);
  std::vector<FrameCount> counts;
  counts.reserve(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames && physics; ++i) {
    before();
    const std::size_t objects = game.world().objectCount();
    const std::size_t colliders = physics->colliderCount();
    const long long at = bench::HeapAllocationsOnThisThread();
    game.RunFrame();
    const long long made = bench::HeapAllocationsOnThisThread() - at;
    counts.push_back({made, game.world().objectCount() > objects || physics->colliderCount() != colliders});
  }
  return counts;
}

// The frames that allocate (those that build, only when `buildsCount`), as "frame: allocations".
std::vector<std::string> FramesThatAllocate(const std::vector<FrameCount>& counts, bool buildsCount) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < counts.size(); ++i)
    if (counts[i].allocations > 0 && (buildsCount || !counts[i].loads))
      found.push_back(std::to_string(i) + ": " + std::to_string(counts[i].allocations));
  return found;
}

// At most one frame in `share` allocates.
void ExpectFewAllocate(const std::vector<FrameCount>& counts, std::size_t share, bool buildsCount) {
  const std::vector<std::string> found = FramesThatAllocate(counts, buildsCount);
  std::string listed;
  for (const std::string& f : found) listed += f + "  ";
  EXPECT_LE(found.size(), counts.size() / share) << listed;
}

TEST(FrameAllocations, TheMenusFramesAllocateNothing) {
  test::TempDir folder;
  const std::unique_ptr<Game> game = Start(folder);
  if (!game) return;
  Count(*game, 240, [] {});  // the title, then the menu after its loads
  ExpectFewAllocate(Count(*game, 600, [] {}), 50, false);
}

TEST(FrameAllocations, ABotPlayedRunsFramesAllocateNothingAlsoWhereTheyBuildObjects) {
  test::TempDir folder;
  const std::unique_ptr<Game> game = Start(folder);
  if (!game) return;
  Bot bot(*game, {.runs = 1, .minutes = 2.0});
  Count(*game, 900, [&] { bot.BeforeFrame(); });  // to the run and 10 s into it
  const std::vector<FrameCount> counts = Count(*game, 3600, [&] { bot.BeforeFrame(); });
  ASSERT_FALSE(bot.finished()) << bot.Summary();
  ExpectFewAllocate(counts, 80, true);
}

}  // namespace
}  // namespace lr::app
