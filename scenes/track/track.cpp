/*
 * Assembles the track for the game scene. BuildTrack registers the templates, builds the start
 * area, the waiting segments and the tutorial road, and then hands pointers to all but the start
 * area to one Makesupway component. Templates come first because the tutorial road is made from
 * them and the generator's fields are filled by looking them up by name. The segments are built
 * once, hidden and out of the way.
 */
#include "scenes/track/track.h"

#include "platform/world.h"
#include "scenes/track/coins.h"
#include "scenes/track/items.h"
#include "scenes/track/obstacles.h"
#include "scenes/track/segments.h"
#include "track/Makesupway.h"

namespace scenes::track {

using namespace lr;

namespace {

// Where the segments wait before the layout or the cycle first calls them: hidden, far
// behind the start and behind the pattern library (built from about z = -920 on).
constexpr float kMap1Waits = -3000.0f;
// The waiting places are 100 apart and a segment is 80 long, so they do not overlap: Map2 covers
// -3100 to -3020, leaving 20 free before Map1 at -3000.
constexpr float kMap2Waits = -3100.0f;
constexpr float kMap4Waits = -3200.0f;
constexpr float kMap5Waits = -3300.0f;
constexpr float kMap6Waits = -3400.0f;

}  // namespace

void RegisterTrackTemplates(World& world) {
  RegisterObstacleTemplates(world);
  RegisterSegmentTemplates(world);
  RegisterCoinTemplates(world);
  RegisterItemTemplates(world);
}

// The returned reference is to a component owned by its object in the world, not by the caller.
Makesupway& BuildTrack(World& world) {
  RegisterTrackTemplates(world);
  BuildStartArea(world);
  GameObject& map1 = BuildMap1(world, kMap1Waits, false);
  GameObject& map2 = BuildMap2(world, kMap2Waits, false);
  GameObject& map4 = BuildMap4(world, kMap4Waits, false);
  GameObject& map5 = BuildMap5(world, kMap5Waits, false);
  GameObject& map6 = BuildMap6hamcho(world, kMap6Waits, false);
  GameObject& howToPlay = BuildHowToPlay(world);
  // This plain marker and the generator's own object below have names that differ only in the case
  // of the first letter, so a lookup by name must spell them exactly.
  GameObject& marker = world.CreateObject("makesupway");

  GameObject& object = world.CreateObject("Makesupway");
  Makesupway& g = object.AddComponent<Makesupway>();
  g.Map1 = &map1;
  g.Map2 = &map2;
  g.Map4 = &map4;
  g.Map5 = &map5;
  g.Map6hamcho = &map6;
  g.MapHowToPlay = &howToPlay;
  g.makesupway = &marker;
  g.makesupwaymap3 = world.FindTemplate(kPieceTemplate);
  // These names must match the children BuildMap4 creates under its root.
  g.tha1 = map4.FindChild("tha1");
  g.th2 = map4.FindChild("th2");
  g.th3 = map4.FindChild("th3");

  // From here on the fields hold templates to copy from, not objects standing in the scene as the
  // maps above are.
  g.makeemtyshipdie1 = world.FindTemplate(kCarLook1);
  g.makeemtyshipdie2 = world.FindTemplate(kCarLook2);
  g.makeemtyship = world.FindTemplate(kLowTrainTemplate);
  g.makeemtyshipdiemuving = world.FindTemplate(kMovingTrainTemplate);
  g.makeembars_smore = world.FindTemplate(kSmallBarrierTemplate);
  g.makeembars_big = world.FindTemplate(kBigBarrierTemplate);
  g.makeembars_biger = world.FindTemplate(kBiggerBarrierTemplate);
  g.makeembridge = world.FindTemplate(kBridgeTemplate);
  g.makeembridgeleft = world.FindTemplate(kBridgeLeftTemplate);
  g.makeembridgerigh = world.FindTemplate(kBridgeRightTemplate);
  g.powerpoles = world.FindTemplate(kPowerPoleTemplate);
  g.makeembridgebehig = world.FindTemplate(kHighBridgeTemplate);
  g.makeitemcoin = world.FindTemplate(kCoinTemplate);

  g.makeitemx2coin = world.FindTemplate(kDoubleCoinsTemplate);
  g.makeitemnhay = world.FindTemplate(kSneakersTemplate);
  g.makeitemhutcoin = world.FindTemplate(kMagnetTemplate);
  g.makeitembay = world.FindTemplate(kJetpackTemplate);
  g.makeitembaylong = world.FindTemplate(kLongJetpackTemplate);
  g.makeitemkey = world.FindTemplate(kKeyTemplate);
  g.makeitembox = world.FindTemplate(kBoxTemplate);
  g.makeitemvan = world.FindTemplate(kBoardTemplate);
  return g;
}

}  // namespace scenes::track
