// The player's profile over the real key-value store.

#include <gtest/gtest.h>

#include "economy/managerdata.h"
#include "tests/support/game_world.h"

namespace lr::test {
namespace {

// Takes managerdata through a first launch, a scene reload and an engine restart. The fixture
// registers a scene that creates one object with the component; Load enters it and hands back the
// instance managerdata::manager points at. The tests reach the same values two ways, through the
// component's own methods and through the store by key, so keys set before Load show what loading
// leaves alone.
class ProfileTest : public GameWorld {
 protected:
  ProfileTest() {
    world->RegisterScene("mainlv", [](World& w) { w.CreateObject("managerdata").AddComponent<managerdata>(); });
  }
  managerdata& Load() {
    world->LoadNow("mainlv");
    EXPECT_TRUE(managerdata::manager);
    return *managerdata::manager;
  }
};

TEST_F(ProfileTest, AFirstLaunchOwnsTheGirlAndTheMainBoardWithSoundOn) {
  managerdata& m = Load();
  struct IntKey {
    const char* key;
    int value;
  };
  const IntKey ints[] = {{"coin", 0},  {"key", 0},      {"coinmuving", 0}, {"van", 0},     {"fly", 0},
                         {"setting", 1}, {"itemfly", 0}, {"giay", 0},       {"magnet", 0},  {"x2", 0},
                         {"vanchinh", 1}, {"vantron", 0}, {"vancamap", 0},  {"nvchinh", 0}, {"nvgirl", 1},
                         {"nvgau", 0}};
  for (const IntKey& k : ints) {
    EXPECT_TRUE(store->HasKey(k.key)) << k.key;
    // The fallback of -99 matches no expected value, so an absent key cannot pass for a stored 0.
    EXPECT_EQ(store->GetInt(k.key, -99), k.value) << k.key;
  }
  EXPECT_EQ(m.Getnowcharacter(), "nvgirl");
  EXPECT_EQ(m.Getvanuser(), "vanchinh");
}

TEST_F(ProfileTest, ALaterLoadKeepsEverythingIncludingTheBestScoreAcrossRestarts) {
  managerdata& m = Load();
  m.savecoin(1200);
  m.savekey(3);
  m.savemuving(4000);
  m.Setnowcharacter("nvgau");
  m.Savevantron(1);
  m.savesetting(0);
  ASSERT_EQ(m.getmuving(), 4000);

  const Ref<managerdata> first(&m);
  // This load destroys the component m refers to, so m must not be used from here on and manager
  // has to be read again; first, a Ref, turns false instead of dangling.
  world->LoadNow("mainlv");  // going home reloads the game scene
  managerdata& again = *managerdata::manager;
  EXPECT_FALSE(first) << "the reload made a new profile holder";
  EXPECT_EQ(again.getmuving(), 4000) << "going home keeps the record";
  EXPECT_EQ(again.Getcoin(), 1200);

  RestartEngine();  // the app closed and started again
  world->RegisterScene("mainlv", [](World& w) { w.CreateObject("managerdata").AddComponent<managerdata>(); });
  managerdata& later = Load();
  EXPECT_EQ(later.Getcoin(), 1200);
  EXPECT_EQ(later.getkey(), 3);
  EXPECT_EQ(later.Getnowcharacter(), "nvgau");
  EXPECT_EQ(later.Getvantron(), 1);
  EXPECT_EQ(later.getsetting(), 0);
  EXPECT_EQ(later.getmuving(), 4000) << "a new start keeps the record";
}

TEST_F(ProfileTest, OnlyMissingKeysGetTheirFirstValue) {
  store->SetInt("coin", 77);
  store->SetString("nowcharacter", "nvchinh");
  managerdata& m = Load();
  EXPECT_EQ(m.Getcoin(), 77);
  EXPECT_EQ(m.Getnowcharacter(), "nvchinh");
  EXPECT_EQ(m.GetCharacternvgirl(), 1);
}

TEST_F(ProfileTest, AmountsAddFlagsReplaceAndTheBestScoreOnlyRises) {
  managerdata& m = Load();
  m.savecoin(300);
  m.savecoin(-500);
  EXPECT_EQ(m.Getcoin(), -200) << "callers check the balance before spending";
  m.SaveFly(1);
  m.SaveFly(-1);
  EXPECT_EQ(m.GetFly(), 0);
  m.savesetting(0);
  m.savesetting(0);
  EXPECT_EQ(m.getsetting(), 0);
  m.SaveDataItemMagnet(1);
  m.SaveDataItemMagnet(1);
  EXPECT_EQ(m.GetDataItemMagnet(), 2);
  m.SetCharacternvGau(1);
  m.SetCharacternvGau(1);
  EXPECT_EQ(m.GetCharacternvGau(), 1);

  // The second 5 leaves 5, where an added amount would give 10; then 4 is ignored and 6 replaces
  // it.
  m.savemuving(5);
  m.savemuving(5);
  EXPECT_EQ(m.getmuving(), 5);
  m.savemuving(4);
  EXPECT_EQ(m.getmuving(), 5);
  m.savemuving(6);
  EXPECT_EQ(m.getmuving(), 6);
}

TEST_F(ProfileTest, AHugeBalanceStopsAtTheEndOfTheRangeInsteadOfTurningNegative) {
  managerdata& m = Load();
  // 2,147,483,000 + 1,000 is 353 past the largest 32-bit int, so the sum has to be held at that
  // limit.
  m.savecoin(2'147'483'000);
  m.savecoin(1'000);
  EXPECT_EQ(m.Getcoin(), 2'147'483'647);
}

TEST(ProfilePrices, FollowTheUpgradeTable) {
  // Levels 0 to 5 carry a price; -1 and 6, one step outside at either end, give 0.
  const int expected[][2] = {{-1, 0}, {0, 500}, {1, 1500}, {2, 3000}, {3, 10000}, {4, 30000}, {5, 100000}, {6, 0}};
  for (const auto& [level, price] : expected) EXPECT_EQ(managerdata::Getprice(level), price) << level;
}

}  // namespace
}  // namespace lr::test
