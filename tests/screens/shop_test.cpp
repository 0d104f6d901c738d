// The shops: a level bought counts from the next pickup on; the looks shop's icons, their
// models and pictures, and the buy menu's camera.

#include <cmath>
#include <string>

#include "economy/managerdata.h"
#include "engine/render/renderer.h"
#include "platform/camera.h"
#include "platform/model_view.h"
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

// The model's turn about its height in its icon's frame (where its view's camera looks from).
float TurnInIcon(const GameObject& icon) {
  const GameObject& stand = *icon.FindChild("item/stand");
  const Quat inIcon = glm::inverse(icon.transform().rotation()) * stand.transform().rotation();
  const Vec3 height = inIcon * kUp;
  EXPECT_NEAR(height.z, 1.0f, 1e-4f) << "the model stands along the icon's z, its view's up";
  const Vec3 facing = inIcon * kForward;
  return glm::degrees(std::atan2(facing.y, facing.x));
}

TEST_F(ShopTest, TheCentredIconIsLargerAndSpinsItsModelAtItsPagesRate) {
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
    const GameObject& strip = *Obj("Canvatbuyshop").FindChild("panebuyall");
    const GameObject& centred = *strip.FindChild(p.centred);
    const GameObject& beside = *strip.FindChild(p.beside);
    // The page's strip is centred once its new content is laid out: frames, not a set time.
    for (int i = 0; i < 30 && centred.transform().localScale() != Vec3(1.5f); ++i) Frames(1);
    ASSERT_EQ(centred.transform().localScale(), Vec3(1.5f));
    EXPECT_EQ(beside.transform().localScale(), Vec3(1.0f));
    // Each frame one turn of the page's rate, of the pivot and of the model on it.
    const GameObject& pivot = *centred.FindChild("item");
    for (int frame = 0; frame < 10; ++frame) {
      const float before = pivot.transform().localEulerAngles().z;
      const float turnBefore = TurnInIcon(centred);
      Frames(1);
      EXPECT_NEAR(std::fmod(pivot.transform().localEulerAngles().z - before + 360.0f, 360.0f), p.degrees, 0.01f);
      EXPECT_NEAR(std::abs(DeltaAngle(turnBefore, TurnInIcon(centred))), p.degrees, 0.01f);
    }
    const float still = beside.FindChild("item")->transform().localEulerAngles().z;
    Frames(3);
    EXPECT_EQ(beside.FindChild("item")->transform().localEulerAngles().z, still);
  }
}

TEST_F(ShopTest, TheBuyMenuSwitchTurnsTheMenuCameraOrthographicAndBack) {
  LoadToMenu();
  const Camera& camera = *Obj("maincamera").GetComponent<Camera>();
  const float menuFar = camera.farClipPlane;
  Click("backcameratobehigh");
  EXPECT_TRUE(camera.orthographic);
  EXPECT_FLOAT_EQ(camera.farClipPlane, 1.81f * 3.0f) << "in our menu's units, three of the switch's";
  // The character stands within that far clip, straight ahead of the camera.
  const GameObject& character = Obj("Boy");
  const float ahead = glm::dot(character.transform().position() - camera.transform().position(), camera.transform().forward());
  EXPECT_GT(ahead, camera.nearClipPlane);
  EXPECT_LT(ahead + 0.3f, camera.farClipPlane) << "her back too";
  Click("gotothemain");
  EXPECT_FALSE(camera.orthographic);
  EXPECT_FLOAT_EQ(camera.farClipPlane, 100.0f * 3.0f);
  EXPECT_FLOAT_EQ(camera.farClipPlane, menuFar) << "the menu's and the run's own view";
}

// The looks shop drawn offscreen: the icons' pictures are their models, drawn through their
// own cameras, and drawn again only when they change.
class LooksPictures : public FlowWorld {
 protected:
  LooksPictures() : FlowWorld(FlowStages(), true) {}
  Renderer& renderer() const { return *engine->renderer(); }
  FrameImage PictureOf(const char* strip, const char* icon) {
    FrameImage image;
    std::string error;
    EXPECT_TRUE(renderer().ReadModelView(*Obj(strip).FindChild(icon)->GetComponent<ModelView>(), &image, &error))
        << icon << ": " << error;
    return image;
  }
  int Drawn() {  // draws the frame as it stands; how many model views it drew
    FrameImage frame;
    std::string error;
    EXPECT_TRUE(renderer().ReadFrame(&frame, &error)) << error;
    return renderer().stats().modelViews;
  }
};

TEST_F(LooksPictures, EachIconShowsItsOwnModelAndOnlyTheTurningOneIsDrawnAgain) {
  LoadToMenu();
  Click("backcameratobehigh");
  Click("BTNbuyCharacter");
  Frames(2);
  EXPECT_EQ(Drawn(), 3) << "the two icons in the window and the preview; the third icon is outside it";
  const FrameImage girl = PictureOf("panebuycharacter", "nvgirl");
  const FrameImage boy = PictureOf("panebuycharacter", "nvchinh");
  ASSERT_EQ(girl.rgba.size(), boy.rgba.size());
  int covered = 0, differ = 0;
  for (int y = 0; y < girl.height; ++y)
    for (int x = 0; x < girl.width; ++x) {
      if (girl.At(x, y)[3] > 128) ++covered;
      for (int c = 0; c < 3; ++c)
        if (std::abs(girl.At(x, y)[c] - boy.At(x, y)[c]) > 40) {
          ++differ;
          break;
        }
    }
  const int area = girl.width * girl.height;
  EXPECT_GT(covered, area / 20) << "the model covers part of its picture";
  EXPECT_LT(covered, area / 2) << "and the rest is clear, for the icon's tile";
  EXPECT_GT(differ, area / 40) << "another character, another picture";

  Frames(1);
  EXPECT_EQ(Drawn(), 1) << "only the centred icon turned";
  Frames(1);
  EXPECT_EQ(Drawn(), 1);
  Click("BTNbuyvan");
  Frames(2);
  EXPECT_EQ(Drawn(), 3) << "the boards page: its two icons in the window and its preview";
}

}  // namespace
}  // namespace lr::test
