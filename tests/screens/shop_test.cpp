// The upgrade shop and the power-up bars: a level bought counts from the next pickup on.

#include "economy/managerdata.h"
#include "player/Manageritem.h"
#include "tests/screens/flow_world.h"

namespace lr::test {
namespace {

class ShopTest : public FlowWorld {
 protected:
  void TearDown() override { Manageritem::hutcoin = false; }
  const Slider& Bar() const { return *Obj("timeriteamhut").GetComponent<Slider>(); }
};

TEST_F(ShopTest, AMagnetLevelBoughtLastsThreeSecondsLongerFromTheNextPickup) {
  LoadToMenu();
  managerdata::manager->savecoin(500);
  flow().StartSequence(flow().delayslideritemhut());  // a pickup before the purchase
  EXPECT_EQ(Bar().maxValue(), 100.0f);
  Click("btnopenshopinthemain");
  Click("ClicItemSuperMagnet");
  GameSeconds(0.3);
  Click("BuyitemSuperMagnet");
  EXPECT_EQ(managerdata::manager->GetDataItemMagnet(), 1);
  EXPECT_EQ(Bar().maxValue(), 100.0f) << "the magnet already held keeps its time";
  GameSeconds(10.5);
  EXPECT_FALSE(Manageritem::hutcoin);
  flow().StartSequence(flow().delayslideritemhut());  // the next pickup
  EXPECT_EQ(Bar().maxValue(), 130.0f) << "10 s and 3 s for the level, in ticks of 0.1 s";
}

}  // namespace
}  // namespace lr::test
