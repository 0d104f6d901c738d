// Moving trains and the clearings: when a train drives and when it stands, the clearing after a
// death and after a board crash with their steps and gate, and the runner put on at `Map4`.

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "scenes/track/coins.h"
#include "scenes/track/obstacles.h"
#include "tests/track/track_world.h"
#include "track/Moving.h"
#include "track/Shipmuving.h"

namespace lr::test {
namespace {

class Trains : public TrackWorld {
 protected:
  void SetUp() override { LoadCourse({0.0f, 0.8f, 0.0f}); }

  // How far a moving train drives in one second with the runner held at `runnerZ`.
  float DriveFor(GameObject& train, float runnerZ) {
    const float before = train.transform().position().z;
    for (int i = 0; i < 60; ++i) {
      PlaceRunner(runnerZ, 2.5f);  // beside the train's lane
      Frames(1);
    }
    return before - train.transform().position().z;
  }
};

TEST_F(Trains, AMovingTrainDrivesOnlyWhileTheRunnerIsNearFastAndRunning) {
  GameObject* train = Instantiate(scenes::track::kMovingTrainTemplate, {0.0f, 1.6f, 200.0f});
  ASSERT_TRUE(train);
  ASSERT_TRUE(train->GetComponent<Shipmuving>());
  struct Case {
    float behindTrain;  // runner z - train z
    float speed;
    bool running;
    bool drives;
  };
  const Case cases[] = {
      {-60.0f, 15.0f, true, false},  // not near yet
      {-49.0f, 15.0f, true, true},   {0.0f, 15.0f, true, true},   {70.0f, 15.0f, true, true},
      {81.0f, 15.0f, true, false},   // well past it
      {-10.0f, 10.0f, true, false},  // the runner slow
      {-10.0f, 10.5f, true, true},   {-10.0f, 15.0f, false, false},  // no run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behindTrain);
    SCOPED_TRACE(c.speed);
    Playermuving::isplay = c.running;
    Playermuving::speedmuving = c.speed;
    const float z = train->transform().position().z;
    const float moved = DriveFor(*train, z + c.behindTrain);
    if (c.drives)
      EXPECT_NEAR(moved, 8.0f, 1e-3f);
    else
      EXPECT_EQ(moved, 0.0f);
  }
}

// The faster train at 10 a second, and a train that has passed the runner by 80 stays.
TEST_F(Trains, TheFasterTrainDrivesAtTenAndStaysOnceWellPast) {
  GameObject& train = world->CreateObject("train");
  train.transform().SetPosition({2.5f, 1.6f, 100.0f});
  Moving& drive = train.AddComponent<Moving>();
  EXPECT_EQ(drive.con, &train);
  EXPECT_TRUE(drive.alowmuving);
  Playermuving::isplay = true;
  Playermuving::speedmuving = 15.0f;
  EXPECT_NEAR(DriveFor(train, 90.0f), 10.0f, 1e-3f);
  EXPECT_EQ(train.transform().position().x, 2.5f);  // along its own z only
  const float z = train.transform().position().z;
  EXPECT_EQ(DriveFor(train, z + 80.0f), 0.0f);
}

// ---- Clearing ------------------------------------------------------------------------------------

// A generator on plain road with a few pattern objects, the tunnel `Map4` at 640 and the
// tutorial road; the runner in a run.
class Clearing : public TrackWorld {
 protected:
  void SetUp() override {
    store->SetInt("hd", 1);
    LoadCourse({0.0f, 0.8f, 300.0f}, 12);
    g = &world->CreateObject("generator").AddComponent<Makesupway>();
    g->makeitemcoin = world->FindTemplate(scenes::track::kCoinTemplate);
    g->Map4 = &world->CreateObject("map4");
    g->Map4->transform().SetPosition({0.0f, 0.0f, 640.0f});
    g->MapHowToPlay = &world->CreateObject("maphd");
    Frames(1);
    for (int i = 0; i < 4; ++i) {
      GameObject* car = Instantiate(scenes::track::kCarLook1, {-2.5f, 1.6f, 320.0f + 8.0f * static_cast<float>(i)});
      g->pool(16).push_back(car);  // a pool never drawn: the new pattern is another
      g->allemty.push_back(car);
    }
    GameObject& laid = world->CreateObject("coin");
    laid.SetTag("coin");
    laid.transform().SetPosition({0.0f, 0.5f, 330.0f});
    g->ManagerAllcoin.push_back(&laid);
    Playermuving::isplay = true;
    Makesupway::checkshowx = 380.0f;
  }
  std::vector<float> PatternZ() const {
    std::vector<float> z;
    for (const Ref<GameObject>& o : g->allemty) z.push_back(o->transform().position().z);
    return z;
  }
  Makesupway* g = nullptr;
};

TEST_F(Clearing, ADeathSendsThePatternsBackClearsTheCoinsAndLaysOneNewPatternAndRevCoins) {
  const Ref<GameObject> oldCoin = g->ManagerAllcoin.front().get();
  const std::vector<float> before = PatternZ();
  g->call = true;
  g->StartSequence(g->MuvingbackAllemtyWendie());
  EXPECT_FALSE(Playermuving::isplay);
  EXPECT_EQ(PatternZ(), before);  // a frame first
  Frames(1);
  const std::vector<float> after = PatternZ();
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i] - 300.0f) << i;
  for (const Ref<GameObject>& o : g->allemty) EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(g->call);  // a pattern was drawn
  EXPECT_FALSE(g->MapHowToPlay->activeSelf());
  EXPECT_TRUE(oldCoin);  // the coins go a frame later
  Frames(1);
  EXPECT_FALSE(oldCoin);
  Seconds(0.5f);
  // The revive rows start 16 ahead of the runner, and survive the clearing of the old ones.
  ASSERT_FALSE(g->ManagerAllcoin.empty());
  for (const Ref<GameObject>& c : g->ManagerAllcoin) {
    ASSERT_TRUE(c);
    EXPECT_GE(c->transform().position().z, at().z + 16.0f - 1e-3f);
  }
  EXPECT_FALSE(Playermuving::isplay);  // the revive offer sets the run going again
}

// Inside the tunnel (up to 90 after its start) the runner goes on from its centre lane, 85 in
// after a death and 90 after a board crash.
TEST_F(Clearing, InsideMap4TheRunnerIsPutFurtherOn) {
  const float map4 = 640.0f;
  struct Case {
    float into;
    bool crash;
    float x;
    float expected;  // z
  };
  const Case cases[] = {
      {50.0f, false, -2.5f, map4 + 85.0f}, {89.0f, false, 2.5f, map4 + 85.0f}, {50.0f, true, 2.5f, map4 + 90.0f},
      {1.0f, true, -2.5f, map4 + 90.0f},   {0.0f, false, -2.5f, map4},         {91.0f, true, 2.5f, map4 + 91.0f},
      {-5.0f, false, 2.5f, map4 - 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.into);
    SCOPED_TRACE(c.crash);
    g->alowback = true;
    runner().transform().SetPosition({c.x, 0.8f, map4 + c.into});
    runner().rb->SetVelocity(Vec3(0.0f));
    Playermuving::isplay = false;  // the runner stands: its moves would carry it on
    Sequence clearing = c.crash ? g->MuvingbackAllemtyWenhaveitemVan(true) : g->MuvingbackAllemtyWendie();
    g->StartSequence(std::move(clearing));
    const int steps = c.crash ? 20 : 1;  // 0.02 s + 0.2 s, or one frame
    for (int i = 0; i < steps; ++i) {
      Frames(1);
      if (c.crash) Playermuving::isplay = false;
    }
    const Vec3 now = at();
    const bool moved = c.expected != map4 + c.into;
    EXPECT_NEAR(now.z, c.expected, 0.05f);
    EXPECT_NEAR(now.x, moved ? 0.0f : c.x, 1e-4f);
    Seconds(0.5f);
  }
}

TEST_F(Clearing, ABoardCrashStopsTheTrainsAMomentAndRunsOnceAtATime) {
  const std::vector<float> before = PatternZ();
  g->call = true;
  g->StartSequence(g->MuvingbackAllemtyWenhaveitemVan(true));
  EXPECT_FALSE(g->alowback);
  EXPECT_TRUE(Playermuving::isplay);  // the board crash stopped the run itself
  EXPECT_TRUE(Playermuving::backnowmuvingship);
  g->StartSequence(g->MuvingbackAllemtyWenhaveitemVan(true));  // refused: one runs
  Frames(2);                                                  // 0.02 s
  EXPECT_FALSE(Playermuving::backnowmuvingship);
  std::vector<float> after = PatternZ();
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i] - 300.0f) << i;
  EXPECT_TRUE(g->allemty.front()->activeSelf());  // hidden only 0.2 s later
  Seconds(0.22f);
  for (const Ref<GameObject>& o : g->allemty) EXPECT_FALSE(o->activeSelf());
  EXPECT_TRUE(Playermuving::isplay);
  EXPECT_FALSE(g->alowback);
  EXPECT_FALSE(g->call);
  Seconds(0.25f);
  EXPECT_TRUE(g->alowback);
  after = PatternZ();
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i] - 300.0f) << i;  // moved once
}

// At a revive paid from the offer the run is stopped for the clearing and goes on after it.
TEST_F(Clearing, ARevivesClearingStopsTheRunAndSetsItGoing) {
  g->StartSequence(g->MuvingbackAllemtyWenhaveitemVan(false));
  EXPECT_FALSE(Playermuving::isplay);
  Frames(2);
  EXPECT_FALSE(Playermuving::isplay);
  Seconds(0.25f);
  EXPECT_TRUE(Playermuving::isplay);
  Playermuving::isplay = false;  // the death pose again, say: `delay` sets it going once more
  Seconds(0.2f);
  EXPECT_TRUE(Playermuving::isplay);
  EXPECT_TRUE(g->alowback);
}

// ---- On the whole track ----------------------------------------------------------------------------

class WholeTrack : public TrackWorld {};

// Pattern 4 is built first, far behind the road; its item spot lies 15 before its sixth row
// and belongs to no pool.
TEST_F(WholeTrack, PatternFoursItemSpotIsLaidWhereThePatternIsBuilt) {
  int laid = 0;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    random->Seed(seed);
    LoadTrack();
    Frames(30);  // the first rows of road and the first pattern
    const float base = gen().pool(4).front()->transform().position().z - 8.0f;
    for (const Ref<GameObject>& item : gen().ManagerAllitem) {
      if (!item) continue;  // double coins go at once on the menu
      EXPECT_EQ(item->transform().position(), Vec3(0.0f, 6.7f, base + 48.0f - 15.0f));
      for (const ObjectList& pool : gen().mapemty)
        for (const Ref<GameObject>& o : pool) EXPECT_NE(o.get(), item.get());
      ++laid;
    }
    EXPECT_LE(gen().ManagerAllitem.size(), 1u);
  }
  EXPECT_GT(laid, 0);
}

}  // namespace
}  // namespace lr::test
