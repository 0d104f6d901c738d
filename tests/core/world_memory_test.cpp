// The world's memory for what play makes and destroys: objects, components, their lists and
// lifetime records come from its pool and go back to it, so making again what was destroyed
// costs no heap allocation; the lifetime records outlive the world for the Refs that do.
// Counted with the benchmarks' allocation hook, which this program links.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "bench/support/allocation_count.h"
#include "platform/ref.h"
#include "platform/world.h"
#include "tests/core/world_fixture.h"

namespace lr::test {
namespace {

struct Spinner : Component {
  void OnFrame() override { ++frames; }
  int frames = 0;
};

struct Marker : Component {
  explicit Marker(int v) : value(v) {}
  int value;
  double room[12] = {};  // a larger block than Spinner's
};

struct Refuses : Component {
  Refuses() { throw std::runtime_error("refused"); }
};

class WorldMemory : public WorldTest, public ::testing::Test {
 protected:
  // A row of coins as play makes them: a root with a child, components on both, each kept
  // by a Ref as game code keeps them; then destroyed, freed at the frame's end.
  void MakeAndDestroyRow(int coins) {
    GameObject& row = world.CreateObject("row");
    for (int i = 0; i < coins; ++i) {
      GameObject& coin = world.CreateObject("coin", &row);
      coin.AddComponent<Spinner>();
      world.CreateObject("disc", &coin).AddComponent<Marker>(i);
      refs.push_back(&coin);
    }
    Frames(1);
    world.Destroy(&row);
    Frames(1);
    refs.clear();
  }
  std::vector<Ref<GameObject>> refs;
};

TEST_F(WorldMemory, MakingAgainWhatWasDestroyedTakesNothingFromTheHeap) {
  refs.reserve(64);
  // The pool and the host's lists grow to a row's worth (some of the host's lists, the
  // second time, to what a frame that frees a row and one that makes one need).
  MakeAndDestroyRow(40);
  MakeAndDestroyRow(40);
  const std::size_t live = world.objectCount();
  const long long before = bench::HeapAllocationsOnThisThread();
  for (int round = 0; round < 20; ++round) MakeAndDestroyRow(round % 2 == 0 ? 40 : 25);
  EXPECT_EQ(bench::HeapAllocationsOnThisThread() - before, 0);
  EXPECT_EQ(world.objectCount(), live);
  // More than ever before at once: the pool grows, by slabs, not by object.
  const long long growing = bench::HeapAllocationsOnThisThread();
  MakeAndDestroyRow(60);
  EXPECT_LT(bench::HeapAllocationsOnThisThread() - growing, 20);
}

TEST_F(WorldMemory, ObjectsAndComponentsWorkFromPooledMemory) {
  GameObject& a = world.CreateObject("a");
  Marker& m = a.AddComponent<Marker>(7);
  Spinner& s = world.CreateObject("b", &a).AddComponent<Spinner>();
  Frames(3);
  EXPECT_EQ(m.value, 7);
  EXPECT_EQ(s.frames, 3);
  EXPECT_EQ(a.GetComponentInChildren<Spinner>(), &s);
  world.Destroy(&m);
  Frames(1);
  EXPECT_EQ(a.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(a.AddComponent<Marker>(9).value, 9);  // in the block the first one left
}

TEST_F(WorldMemory, AComponentWhoseConstructorThrowsLeavesTheObjectAsItWas) {
  GameObject& a = world.CreateObject("a");
  EXPECT_THROW(a.AddComponent<Refuses>(), std::runtime_error);
  EXPECT_TRUE(a.components().empty());
  a.AddComponent<Spinner>();
  Frames(1);
  EXPECT_EQ(a.GetComponent<Spinner>()->frames, 1);
}

TEST(WorldMemoryOutside, AComponentMadeOutsideAWorldLivesOnTheHeap) {
  auto loose = std::make_unique<Marker>(3);
  EXPECT_FALSE(loose->destroyed());
  EXPECT_FALSE(loose->lifetime());
  loose.reset();  // back to the heap: the sanitizers' build checks the pair
}

TEST(WorldMemoryOutside, RefsOutliveTheirWorld) {
  Ref<GameObject> object;
  Ref<Spinner> component;
  {
    Services services;
    World world(services);
    GameObject& a = world.CreateObject("a");
    object = &a;
    component = &a.AddComponent<Spinner>();
    ASSERT_TRUE(object && component);
  }
  // The world and its pool are gone; the lifetime records the Refs share are not.
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  object = nullptr;
  component = nullptr;
}

}  // namespace
}  // namespace lr::test
