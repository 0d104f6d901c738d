// Coins: the coin row's shapes, the layouts' rows and timing, the rows at the tunnel with
// their 10 s gate, the rows after a revive, clearing, the coin's spin and clean-up, and the
// pickup effect's sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "player/Chekdestroi.h"
#include "scenes/track/coins.h"
#include "track/coin.h"
#include "tests/track/track_world.h"

namespace lr::test {
namespace {

using S = stylecreatecoin;
using P = stylecreatecoinposisition;

// A generator with the coin template, on plain road, that never lays a road of its own.
class CoinRows : public TrackWorld {
 protected:
  void SetUp() override {
    LoadCourse({0.0f, 0.8f, 0.0f});
    g = &world->CreateObject("generator").AddComponent<Makesupway>();
    g->makeitemcoin = world->FindTemplate(scenes::track::kCoinTemplate);
    g->Map4 = &world->CreateObject("map4");
    g->Map4->transform().SetPosition({0.0f, 0.0f, 640.0f});
  }
  // Coins laid by the generator, in the order laid.
  std::vector<Vec3> Laid() const {
    std::vector<Vec3> at;
    for (const Ref<GameObject>& c : g->ManagerAllcoin)
      if (c) at.push_back(c->transform().position());
    return at;
  }
  void Row(int value, float z, S style, P at) {
    g->StartSequence(g->Createitem(value, z, style, at));
    Frames(1);
  }
  Makesupway* g = nullptr;
};

TEST_F(CoinRows, ALineOfFifteenSpansTwentyEightUnits) {
  g->StartSequence(g->Createitem(15, 100.0f, S::line, P::right));
  EXPECT_TRUE(Laid().empty());  // a row waits one frame
  Frames(1);
  const std::vector<Vec3> at = Laid();
  ASSERT_EQ(at.size(), 15u);
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], Vec3(2.5f, 0.5f, 100.0f + 2.0f * static_cast<float>(i)));
  EXPECT_EQ(at.back().z - at.front().z, 28.0f);
}

TEST_F(CoinRows, AnArcOfEightRisesThreeAndComesDownOverElevenUnits) {
  Row(8, 50.0f, S::up, P::leftup);
  const std::vector<Vec3> at = Laid();
  ASSERT_EQ(at.size(), 8u);
  const float rise[] = {0, 1, 2, 3, 3, 2, 1, 0};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(at[i].y, 3.6f + rise[i]) << i;
    EXPECT_NEAR(at[i].z, 50.0f + 1.6f * static_cast<float>(i), 1e-4f) << i;
    EXPECT_EQ(at[i].x, -2.5f);
  }
  EXPECT_NEAR(at.back().z - at.front().z, 11.2f, 1e-4f);
}

TEST_F(CoinRows, DiagonalsHaveThreeCoinsHalfALaneApart) {
  Row(4, 10.0f, S::backtolef, P::left);
  std::vector<Vec3> at = Laid();
  ASSERT_EQ(at.size(), 3u);  // the 4 asked for is not used
  EXPECT_EQ(at[0], Vec3(-2.5f, 0.5f, 10.0f));
  EXPECT_EQ(at[2], Vec3(-5.0f, 0.5f, 14.0f));  // off the track
  EXPECT_EQ(g->tranformcoin.x, -6.25f);
  g->ManagerAllcoin.clear();
  Row(3, 20.0f, S::backtoright, P::bettwen);
  at = Laid();
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[1], Vec3(1.25f, 0.5f, 22.0f));
  EXPECT_EQ(at[2], Vec3(2.5f, 0.5f, 24.0f));
}

TEST_F(CoinRows, AFreeRowStartsWhereTheLastRowLeftItsHeightAndLane) {
  Row(8, 10.0f, S::up, P::rightup);  // ends back down at y 3.6, x 2.5
  g->ManagerAllcoin.clear();
  Row(2, 40.0f, S::line, P::foritemfle);
  const std::vector<Vec3> at = Laid();
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0], Vec3(2.5f, 3.6f, 40.0f));
  g->ManagerAllcoin.clear();
  Row(5, 10.0f, static_cast<S>(9), P::left);
  EXPECT_TRUE(Laid().empty());
}

TEST_F(CoinRows, LayoutFourteenLaysItsLastRowTwice) {
  g->StartSequence(g->Createcoinformap(14, 200.0f));
  Seconds(2.0f);
  const std::vector<Vec3> at = Laid();
  EXPECT_EQ(at.size(), 31u);
  std::map<float, int> rightUp;
  for (const Vec3& c : at)
    if (c.x == 2.5f && c.y == 3.6f) rightUp[c.z] += 1;
  EXPECT_EQ(rightUp, (std::map<float, int>{{204.0f, 2}, {206.0f, 2}, {208.0f, 2}}));
}

TEST_F(CoinRows, LayoutRowsFollowEachOtherAFifthOfASecondApart) {
  struct Case {
    int layout;
    float t;
    std::size_t coinsAt[4];  // laid by 0.1, 0.3, 0.5 and 0.7 s
    float firstZ;            // of the first coin laid
  };
  const Case cases[] = {
      {8, 100.0f, {3, 6, 6, 14}, 120.0f},   // a pause after its second row
      {5, 100.0f, {4, 8, 18, 26}, 115.0f},  // the item spot and the last row go together
      {4, 100.0f, {8, 14, 20, 28}, 119.0f}, // the whole layout 26 further on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    g->ManagerAllcoin.clear();
    g->StartSequence(g->Createcoinformap(c.layout, c.t));
    const float times[] = {0.1f, 0.3f, 0.5f, 0.7f};
    float elapsed = 0.0f;
    for (int i = 0; i < 4; ++i) {
      Seconds(times[i] - elapsed);
      elapsed = times[i];
      EXPECT_EQ(Laid().size(), c.coinsAt[i]) << times[i];
    }
    EXPECT_FLOAT_EQ(Laid().front().z, c.firstZ);
    Seconds(1.0f);
  }
}

TEST_F(CoinRows, LayoutsOutsideOneToSeventeenLayNothing) {
  for (const int layout : {0, 18, -3}) g->StartSequence(g->Createcoinformap(layout, 0.0f));
  Seconds(2.0f);
  EXPECT_TRUE(Laid().empty());
}

TEST_F(CoinRows, TheTunnelRowsWaitTenSecondsBeforeTheyCanBeLaidAgain) {
  g->StartSequence(g->CreaTeCoinInmap5());
  Seconds(0.6f);
  std::vector<Vec3> at = Laid();
  ASSERT_EQ(at.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    const float rows[] = {670.0f, 688.0f, 700.0f};
    EXPECT_EQ(at[i], Vec3(0.0f, 0.5f, rows[i / 3] + 2.0f * static_cast<float>(i % 3)));
  }
  EXPECT_FALSE(g->ismakecoin);
  g->StartSequence(g->CreaTeCoinInmap5());  // the runner in the zone again, too soon
  Seconds(9.0f);
  EXPECT_EQ(Laid().size(), 9u);
  Seconds(1.0f);
  EXPECT_TRUE(g->ismakecoin);
  g->StartSequence(g->CreaTeCoinInmap5());
  Seconds(0.6f);
  EXPECT_EQ(Laid().size(), 18u);
}

TEST_F(CoinRows, AReviveLaysOneOfSixSetsSideBySide) {
  std::set<std::size_t> counts;
  for (int i = 0; i < 40; ++i) {
    g->ManagerAllcoin.clear();
    g->StartSequence(g->CreateCoinWenDie(300.0f));
    Seconds(0.6f);
    const std::vector<Vec3> at = Laid();
    counts.insert(at.size());
    std::set<float> lanes;
    for (const Vec3& c : at) {
      EXPECT_GE(c.z, 300.0f);
      EXPECT_LE(c.z, 314.0f);
      if (c.z == 300.0f) lanes.insert(c.x);
    }
    EXPECT_EQ(lanes.size(), at.size() / (at.size() == 10 ? 5 : at.size() == 15 ? 5 : 8)) << at.size();
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{10, 15, 16, 24}));
}

TEST_F(CoinRows, ClearingDestroysEveryCoinAndItemAFrameLater) {
  Row(5, 30.0f, S::line, P::left);
  GameObject& item = world->CreateObject("item");
  GameObject& taken = world->CreateObject("taken");
  const Ref<GameObject> itemLeft = &item;
  g->ManagerAllitem = {&item, &taken};
  world->Destroy(g->ManagerAllcoin[2].get());  // picked up already
  world->Destroy(&taken);
  Frames(1);
  g->Deletecoin();
  EXPECT_EQ(Coins().size(), 4u);
  Frames(1);
  EXPECT_TRUE(Coins().empty());
  EXPECT_FALSE(itemLeft);
  EXPECT_TRUE(g->ManagerAllcoin.empty());
  EXPECT_TRUE(g->ManagerAllitem.empty());
}

// The coin's disc turns with `Chekdestroi` once the visibility volume switches it on; the
// coin stays when no run is on, so that the rows laid after a death outlast the revive offer.
TEST_F(CoinRows, ATrackCoinTurnsOnceSwitchedOnAndOutlastsTheRun) {
  const Ref<GameObject> c = Instantiate(scenes::track::kCoinTemplate, {0.0f, 0.5f, 20.0f});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->tag(), "coin");
  EXPECT_FALSE(c->GetComponent<coin>());
  Chekdestroi* checks = c->GetComponent<Chekdestroi>();
  ASSERT_TRUE(checks);
  EXPECT_FALSE(checks->enabled());
  GameObject* disc = c->FindChild("Coincon");
  ASSERT_TRUE(disc);
  const MeshRenderer* look = disc->GetComponent<MeshRenderer>();
  ASSERT_TRUE(look);
  Seconds(1.05f);
  EXPECT_EQ(ToEuler(look->drawnTurn).y, 0.0f);  // off: nothing turns it

  checks->SetEnabled(true);
  EXPECT_EQ(checks->coin, disc);
  Seconds(1.05f);
  EXPECT_TRUE(checks->rotaychidcoi);
  const float before = ToEuler(look->drawnTurn).y;
  Frames(6);  // 0.1 s
  EXPECT_NEAR(DeltaAngle(before, ToEuler(look->drawnTurn).y), 15.0f, 0.1f);
  // Each frame turns it by that frame's game time, also when the time scale changes.
  for (const float scale : {2.0f, 0.5f, 1.0f}) {
    world->time().timeScale = scale;
    const float from = ToEuler(look->drawnTurn).y;
    Frames(6);
    EXPECT_NEAR(DeltaAngle(from, ToEuler(look->drawnTurn).y), 15.0f * scale, 0.1f) << "time scale " << scale;
  }
  // The spin is the picture's: the disc's transform, and so its world pose, stays.
  EXPECT_EQ(disc->transform().localRotation(), kIdentityRotation);

  PlaceRunner(50.0f);
  Frames(2);
  EXPECT_TRUE(c);
}

// The component `coin`, on a coin of its own: a spin that starts after a random moment, and
// the coin gone once a run is over.
TEST_F(CoinRows, ACoinComponentSpinsAfterARandomMomentAndGoesWhenTheRunIsOver) {
  GameObject& c = world->CreateObject("coin");
  const Ref<GameObject> left = &c;
  GameObject& disc = world->CreateObject("Coincon", &c);
  const MeshRenderer& look = disc.AddComponent<MeshRenderer>();
  coin& spin = c.AddComponent<coin>();
  spin.rotaychidcoimian = &disc;
  EXPECT_FALSE(spin.rotaychidcoi);
  Seconds(1.05f);
  EXPECT_TRUE(spin.rotaychidcoi);
  const float before = ToEuler(look.drawnTurn).y;
  Frames(6);  // 0.1 s
  EXPECT_NEAR(DeltaAngle(before, ToEuler(look.drawnTurn).y), 15.0f, 0.1f);
  EXPECT_EQ(disc.transform().localRotation(), kIdentityRotation);

  PlaceRunner(9.0f);  // still on the menu
  Frames(2);
  EXPECT_TRUE(left);
  PlaceRunner(50.0f);
  Playermuving::isplay = true;
  Frames(2);
  EXPECT_TRUE(left);
  Playermuving::isplay = false;  // the run is over
  Frames(1);
  EXPECT_FALSE(left);
}

class Effects : public TrackWorld {};

TEST_F(Effects, ThePickupEffectChimesAtTheCoinPitchAndGoesAfterAThirdOfASecond) {
  struct Case {
    const char* name;
    int sound;
    bool plays;
  };
  const Case cases[] = {
      {scenes::track::kCoinEffectTemplate, 1, true},
      {scenes::track::kCoinEffectTemplate, 0, false},
      {scenes::track::kSilentEffectTemplate, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.sound));
    store->SetInt("setting", c.sound);
    LoadCourse({0.0f, 0.8f, 0.0f});
    Soundmanager::pitchsound = 1.05f;
    const Ref<GameObject> effect = Instantiate(c.name, {0.0f, 0.5f, 5.0f});
    ASSERT_TRUE(effect);
    AudioSource* chime = effect->GetComponent<AudioSource>();
    ASSERT_TRUE(chime);
    EXPECT_EQ(chime->isPlaying(), c.plays);
    if (c.plays) {
      EXPECT_FLOAT_EQ(chime->pitch(), 1.05f);
    }
    Seconds(0.25f);
    EXPECT_TRUE(effect);
    Seconds(0.1f);
    EXPECT_FALSE(effect);
  }
}

}  // namespace
}  // namespace lr::test
