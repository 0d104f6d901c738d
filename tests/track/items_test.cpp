// Items and flight trails: what an item spot draws and where it puts it, the item spots of the
// coin layouts and of pattern 4, the jetpack's short trail with its markers, and the long
// trail's length by upgrade level, its lane changes and its gate.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/physics.h"
#include "scenes/track/coins.h"
#include "scenes/track/items.h"
#include "tests/track/track_world.h"
#include "track/Intheitem.h"

namespace lr::test {
namespace {

using I = createitemposition;

// A generator with the coin and item templates on plain road, that lays no road of its own.
class Items : public TrackWorld {
 protected:
  void SetUp() override {
    LoadCourse({0.0f, 0.8f, 0.0f});
    g = &world->CreateObject("generator").AddComponent<Makesupway>();
    g->makeitemcoin = world->FindTemplate(scenes::track::kCoinTemplate);
    g->makeitemx2coin = world->FindTemplate(scenes::track::kDoubleCoinsTemplate);
    g->makeitemnhay = world->FindTemplate(scenes::track::kSneakersTemplate);
    g->makeitemhutcoin = world->FindTemplate(scenes::track::kMagnetTemplate);
    g->makeitembay = world->FindTemplate(scenes::track::kJetpackTemplate);
    g->makeitembaylong = world->FindTemplate(scenes::track::kLongJetpackTemplate);
    g->makeitemkey = world->FindTemplate(scenes::track::kKeyTemplate);
    g->makeitembox = world->FindTemplate(scenes::track::kBoxTemplate);
    g->makeitemvan = world->FindTemplate(scenes::track::kBoardTemplate);
    Frames(1);            // its start: the long trail's gate opens there
    g->StopAllSequences();  // and no road of its own (the first pattern has an item spot)
  }

  // Seeds the game's random draws so that the next draw in [0, range) is `value`.
  void NextDraw(int range, int value) {
    for (std::uint64_t seed = 1;; ++seed) {
      Random probe(seed);
      if (probe.Range(0, range) == value) {
        random->Seed(seed);
        return;
      }
    }
  }

  std::vector<GameObject*> Laid(const ObjectList& list) const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& o : list)
      if (o) out.push_back(o.get());
    return out;
  }

  // Every item in the scene by its z, with its tag.
  std::vector<GameObject*> ItemsAt(float z) const {
    std::vector<GameObject*> found;
    for (const scenes::track::ItemKind& kind : scenes::track::kItemKinds)
      for (GameObject* o : world->FindAllWithTag(kind.tag))
        if (std::abs(o->transform().position().z - z) < 1e-3f) found.push_back(o);
    return found;
  }

  // Plays out a long trail: 0.01 s a coin. In a run: double coins go when none is on.
  void LayLongTrail(float z) {
    Playermuving::isplay = true;
    g->StartSequence(g->createcoinforitemflylong(z));
    Seconds(5.0f);
  }

  Makesupway* g = nullptr;
};

TEST_F(Items, EachDrawOfASpotGivesItsKindOrNothing) {
  const char* tags[] = {"x2coin", "iteamgiay", "namcham", "bay", "baycao", "key", "hopqua", "van"};
  for (int r = 0; r < 16; ++r) {
    SCOPED_TRACE(r);
    g->ManagerAllitem.clear();
    NextDraw(16, r);
    g->StartSequence(g->createallitem(100.0f + static_cast<float>(r), I::betten));
    const std::vector<GameObject*> laid = Laid(g->ManagerAllitem);  // at once, before its frame
    if (r >= 8) {
      EXPECT_TRUE(laid.empty());
      continue;
    }
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_EQ(laid[0]->tag(), tags[r]);
    EXPECT_EQ(laid[0]->transform().position(), Vec3(0.0f, 0.7f, 100.0f + static_cast<float>(r)));
  }
}

TEST_F(Items, ASpotStandsWhereItsPositionSaysAndTheJumpSpotsKeepTheLastHeight) {
  const std::tuple<I, Vec3> cases[] = {
      {I::lef, {-2.5f, 0.7f, 10.0f}},         {I::righ, {2.5f, 0.7f, 10.0f}},
      {I::bettenup, {0.0f, 4.0f, 10.0f}},     {I::jumpupleft, {-2.5f, 6.7f, 10.0f}},
      {I::jupmrifht, {2.5f, 6.7f, 10.0f}},    // after jumpupleft: y stays 6.7
      {I::lefup, {-2.5f, 4.0f, 10.0f}},       {I::jumpbetten, {0.0f, 4.0f, 10.0f}},
      {I::jumpupbetten, {0.0f, 6.7f, 10.0f}}, {I::righup, {2.5f, 4.0f, 10.0f}},
  };
  for (const auto& [position, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(position));
    g->StartSequence(g->createallitem(10.0f, position));
    EXPECT_EQ(g->tranformitem, expected);
  }
}

// Half of all spots stay empty and each kind comes as often as any other.
TEST_F(Items, OverManySpotsHalfAreEmptyAndTheKindsComeEvenly) {
  constexpr int kSpots = 1600;
  for (int i = 0; i < kSpots; ++i) g->StartSequence(g->createallitem(200.0f + 2.0f * static_cast<float>(i), I::lef));
  std::map<std::string, int> count;
  for (GameObject* item : Laid(g->ManagerAllitem)) ++count[item->tag()];
  int placed = 0;
  for (const auto& [tag, n] : count) {
    EXPECT_GT(n, 60) << tag;  // 100 expected for each
    EXPECT_LT(n, 140) << tag;
    placed += n;
  }
  EXPECT_EQ(count.size(), 8u);
  EXPECT_GT(placed, 700);
  EXPECT_LT(placed, 900);
}

// Layout 7: its item spot at t + 26 in the centre lane, after three rows.
TEST_F(Items, ALayoutsItemSpotComesInItsTurn) {
  int placed = 0;
  for (int run = 0; run < 12; ++run) {
    g->ManagerAllitem.clear();
    g->StartSequence(g->Createcoinformap(7, 300.0f));
    Seconds(0.5f);
    EXPECT_TRUE(g->ManagerAllitem.empty());  // the rows take 0.6 s
    Seconds(0.2f);
    for (GameObject* item : Laid(g->ManagerAllitem)) {
      EXPECT_EQ(item->transform().position(), Vec3(0.0f, 0.7f, 326.0f));
      ++placed;
    }
    Seconds(0.5f);
  }
  EXPECT_GT(placed, 0);
  EXPECT_LT(placed, 12);
}

TEST_F(Items, TheJetpacksTrailHasNineteenRowsThreeItemsAndThreeMarkers) {
  Playermuving::isplay = true;  // double coins go when no run is on
  g->StartSequence(g->creacoinforitemfly(100.0f));
  Seconds(1.0f);
  const std::vector<GameObject*> coins = Laid(g->ManagerAllcoin);
  ASSERT_EQ(coins.size(), 57u);
  for (std::size_t i = 0; i < coins.size(); ++i) {
    const float lanes[] = {0.0f, -2.5f, 2.5f};
    const Vec3 expected{lanes[i % 3], 14.5f, 100.0f + 2.0f * static_cast<float>(i / 3)};
    EXPECT_EQ(coins[i]->transform().position(), expected) << i;
    EXPECT_EQ(coins[i]->name(), i >= 54 ? "coinend" : "makeitemcoin") << i;
  }
  // The centre marker's trigger reaches from far below the trail to just above it.
  std::vector<BoxCollider*> boxes;
  for (const auto& c : coins[54]->components())
    if (auto* box = dynamic_cast<BoxCollider*>(c.get())) boxes.push_back(box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0]->isTrigger());
  EXPECT_EQ(boxes[0]->center(), Vec3(-0.177f, -120.0f, 2.467f));
  EXPECT_EQ(boxes[0]->size(), Vec3(18.0f, 273.0f, 4.0f));
  EXPECT_FALSE(coins[55]->GetComponent<BoxCollider>());
  EXPECT_FALSE(coins[56]->GetComponent<BoxCollider>());

  // The items at the end are in no list; they are one of the four sets, centre, left, right.
  const std::set<std::array<std::string, 3>> sets = {
      {"namcham", "baycao", "x2coin"}, {"baycao", "x2coin", "van"}, {"x2coin", "van", "hopqua"}, {"van", "hopqua", "key"}};
  const std::vector<GameObject*> items = ItemsAt(138.0f);
  ASSERT_EQ(items.size(), 3u);
  std::array<std::string, 3> got;
  for (GameObject* item : items) {
    const float x = item->transform().position().x;
    EXPECT_EQ(item->transform().position().y, 14.5f);
    got[x == 0.0f ? 0 : x < 0.0f ? 1 : 2] = item->tag();
  }
  EXPECT_TRUE(sets.count(got)) << got[0] << " " << got[1] << " " << got[2];
  for (GameObject* item : items)
    EXPECT_EQ(std::count(g->ManagerAllitem.begin(), g->ManagerAllitem.end(), item), 0);
}

// Two jetpack trails laid at once move the same lane heads, so their rows interleave; each
// still ends with its own three markers.
TEST_F(Items, TwoShortTrailsAtOnceShareTheLaneHeads) {
  g->StartSequence(g->creacoinforitemfly(100.0f));
  g->StartSequence(g->creacoinforitemfly(100.0f));
  Seconds(1.0f);
  const std::vector<GameObject*> coins = Laid(g->ManagerAllcoin);
  ASSERT_EQ(coins.size(), 114u);
  float last = 0.0f;
  int markers = 0;
  for (GameObject* c : coins) {
    last = std::max(last, c->transform().position().z);
    markers += c->name() == "coinend";
  }
  EXPECT_EQ(markers, 6);
  EXPECT_EQ(last, 100.0f + 2.0f * 37.0f);  // 38 rows along one pair of heads
}

TEST_F(Items, TheLongTrailGrowsByFortyFiveCoinsALevel) {
  for (const int level : {0, 1}) {
    SCOPED_TRACE(level);
    store->SetInt("itemfly", level);
    g->ManagerAllcoin.clear();
    LayLongTrail(500.0f);
    const std::vector<GameObject*> coins = Laid(g->ManagerAllcoin);
    const std::size_t n = level == 0 ? 150u : 195u;
    ASSERT_EQ(coins.size(), n);
    EXPECT_EQ(coins.front()->transform().position().z, 500.0f);
    EXPECT_EQ(coins.back()->transform().position().z, 500.0f + 2.0f * static_cast<float>(n - 1));
    EXPECT_EQ(ItemsAt(500.0f + 2.0f * static_cast<float>(n)).size(), 3u);  // 300 or 390 units on

    GameObject* marker = coins.back();
    EXPECT_EQ(marker->name(), "coinendtem2");
    EXPECT_EQ(g->coinend.get(), marker);
    const BoxCollider* box = marker->GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->center(), Vec3(-0.389f, -100.0f, 9.8f));
    EXPECT_EQ(box->size(), Vec3(20.0f, 307.0f, 20.1f));
    EXPECT_EQ(marker->GetComponent<SphereCollider>()->center(), Vec3(0.0f, 0.0f, 4.4f));
    EXPECT_TRUE(g->AlowlcreatecoinforFly);
    for (GameObject* c : coins) {
      if (c != marker) {
        EXPECT_EQ(c->name(), "makeitemcoin");
      }
    }
  }
}

// Every ten coins the trail takes a lane; the coins just before a change are moved onto the
// way to the new lane: one, or three through the centre from one outer lane to the other.
TEST_F(Items, TheLongTrailSmoothsEachLaneChange) {
  store->SetInt("itemfly", 2);  // 240 coins, 23 lane draws
  LayLongTrail(0.0f);
  const std::vector<GameObject*> coins = Laid(g->ManagerAllcoin);
  ASSERT_EQ(coins.size(), 240u);
  const auto x = [&](std::size_t i) { return coins[i]->transform().position().x; };
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(x(i), 0.0f) << i;
  int across = 0;
  int changes = 0;
  for (std::size_t k = 10; k < coins.size(); k += 10) {
    const float from = x(k - 10);  // never moved: it took the lane
    const float to = x(k);
    // The coins of the segment keep their lane, but for the last three.
    for (std::size_t i = k - 9; i < k - 3; ++i) EXPECT_EQ(x(i), from) << i;
    std::array<float, 3> expected = {from, from, from};  // coins k-1, k-2, k-3
    if (from != to) {
      ++changes;
      if (std::abs(from - to) > 3.0f) {
        ++across;
        const float s = to > from ? 1.0f : -1.0f;
        expected = {1.25f * s, 0.0f, -1.25f * s};
      } else {
        expected[0] = (from + to) * 0.5f;
      }
    }
    for (std::size_t j = 1; j <= 3; ++j) {
      const Vec3 at = coins[k - j]->transform().position();
      EXPECT_EQ(at.x, expected[j - 1]) << "coin " << k - j;
      EXPECT_EQ(at.z, 2.0f * static_cast<float>(k - j)) << "coin " << k - j;
      EXPECT_EQ(at.y, 14.5f);
    }
  }
  EXPECT_GT(changes, 0);
  EXPECT_GT(across, 0);
}

// A headstart bought while a long trail is still being laid gets no trail of its own.
TEST_F(Items, ASecondLongTrailWhileOneIsLaidMakesNothing) {
  g->StartSequence(g->createcoinforitemflylong(100.0f));
  Frames(10);
  EXPECT_FALSE(g->AlowlcreatecoinforFly);
  g->StartSequence(g->createcoinforitemflylong(400.0f));
  Seconds(4.0f);
  const std::vector<GameObject*> coins = Laid(g->ManagerAllcoin);
  EXPECT_EQ(coins.size(), 150u);
  int markers = 0;
  for (GameObject* c : coins) {
    markers += c->name() == "coinendtem2";
    EXPECT_LT(c->transform().position().z, 400.0f);
  }
  EXPECT_EQ(markers, 1);
  EXPECT_TRUE(ItemsAt(700.0f).empty());

  g->StartSequence(g->createcoinforitemflylong(1000.0f));  // once done, the next one is laid
  Seconds(4.0f);
  EXPECT_EQ(Laid(g->ManagerAllcoin).size(), 300u);
}

// Items turn their "conitem" only once switched on, and go when no run is in progress.
TEST_F(Items, AnItemTurnsOnceSwitchedOnAndGoesWhenNoRunIsOn) {
  Playermuving::isplay = true;
  for (const scenes::track::ItemKind& kind : scenes::track::kItemKinds) {
    SCOPED_TRACE(kind.tag);
    GameObject* item = Instantiate(kind.templateName, {0.0f, 20.0f, 30.0f});  // out of the runner's reach
    ASSERT_TRUE(item);
    EXPECT_EQ(item->tag(), kind.tag);
    const SphereCollider* trigger = item->GetComponent<SphereCollider>();
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->isTrigger());
    Intheitem* turn = item->GetComponent<Intheitem>();
    ASSERT_TRUE(turn);
    ASSERT_EQ(turn->conitem, item->FindChild("conitem"));
    EXPECT_EQ(item->child(0), turn->conitem);
    // Double coins are switched on from the start: no volume switches them.
    EXPECT_EQ(turn->enabled(), std::string(kind.tag) == "x2coin");
    turn->SetEnabled(true);
    Frames(1);
    const Vec3 forward = turn->conitem->FindChild("look")->transform().forward();
    Frames(12);  // 0.2 s: 10 degrees about the vertical
    const Vec3 now = turn->conitem->FindChild("look")->transform().forward();
    EXPECT_NEAR(std::acos(std::clamp(glm::dot(forward, now), -1.0f, 1.0f)) * 180.0f / 3.14159265f, 10.0f, 0.05f);
    EXPECT_NEAR(now.y, 0.0f, 1e-5f);  // it stays upright
    world->time().timeScale = 2.0f;     // twice the game time a frame: twice the turn
    Frames(12);
    const Vec3 faster = turn->conitem->FindChild("look")->transform().forward();
    EXPECT_NEAR(std::acos(std::clamp(glm::dot(now, faster), -1.0f, 1.0f)) * 180.0f / 3.14159265f, 20.0f, 0.05f);
    world->time().timeScale = 1.0f;
  }
  Playermuving::isplay = false;
  Frames(1);
  for (const scenes::track::ItemKind& kind : scenes::track::kItemKinds) EXPECT_TRUE(world->FindAllWithTag(kind.tag).empty());
}

}  // namespace
}  // namespace lr::test
