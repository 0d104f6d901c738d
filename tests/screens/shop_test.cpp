// The upgrade shop and the power-up bars: a level bought counts from the next pickup on.

#include <cmath>
#include <string>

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

TEST_F(ShopTest, TheCentredIconIsLargerAndSpinsItsPictureAtItsPagesRate) {
  LoadToMenu();
  Click("backcameratobehigh");
  struct Page {
    const char* button;
    const char* centred;
    const char* beside;
    float degrees;  // a frame
  };
  for (const Page& p : {Page{"BTNbuyvan", "panebuyvan/vanchinh", "panebuyvan/vantron", 4.0f},
                        Page{"BTNbuyCharacter", "panebuycharacter/nvgirl", "panebuycharacter/nvchinh", 1.5f}}) {
    SCOPED_TRACE(p.button);
    Click(p.button);
    Frames(2);
    const GameObject& strip = *Obj("Canvatbuyshop").FindChild("panebuyall");
    const GameObject& centred = *strip.FindChild(p.centred);
    const GameObject& beside = *strip.FindChild(p.beside);
    EXPECT_EQ(centred.transform().localScale(), Vec3(1.5f));
    EXPECT_EQ(beside.transform().localScale(), Vec3(1.0f));
    const GameObject& picture = *centred.FindChild("item");
    const float before = picture.transform().localEulerAngles().z;
    Frames(10);
    EXPECT_NEAR(std::fmod(picture.transform().localEulerAngles().z - before + 360.0f, 360.0f), 10 * p.degrees, 0.01f);
    const float still = beside.FindChild("item")->transform().localEulerAngles().z;
    Frames(3);
    EXPECT_EQ(beside.FindChild("item")->transform().localEulerAngles().z, still);
  }
}

}  // namespace
}  // namespace lr::test
