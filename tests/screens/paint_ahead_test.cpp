// The interface's pictures in a run that draws nothing and in one that draws: none painted by
// the first, and in the second the rest painted ahead one a frame once the title is drawn.

#include <algorithm>
#include <vector>

#include "scenes/screens/lost_screens.h"
#include "scenes/screens/play_panels.h"
#include "scenes/screens/ui_kit.h"
#include "tests/screens/flow_world.h"

namespace lr::test {
namespace {

using scenes::screens::GetArt;

class PaintAheadTest : public FlowWorld {
 protected:
  static std::vector<Picture> AllArt() {
    std::vector<Picture> all;
    scenes::screens::ListArt(all);
    scenes::screens::ListPanelArt(all);
    scenes::screens::ListRunEndArt(all);
    return all;
  }
  static long Painted(const std::vector<Picture>& pictures) {
    return std::count_if(pictures.begin(), pictures.end(), [](const Picture& p) { return p.painted(); });
  }
};

TEST_F(PaintAheadTest, ARunThatDrawsNothingPaintsNoneAndADrawnOnePaintsTheRestOneAFrame) {
  LoadGame();
  Frames(60);
  const std::vector<Picture> all = AllArt();
  ASSERT_GT(all.size(), 40u);
  EXPECT_EQ(Painted(all), 0) << "nothing drawn, nothing painted";

  GetArt().emblem.Paint();  // the loading screen drawn: not yet
  Frames(5);
  EXPECT_EQ(Painted(all), 1);
  GetArt().pill.Paint();  // the title drawn: its Play button
  long before = Painted(all);
  for (std::size_t frame = 0; frame < all.size() && Painted(all) < static_cast<long>(all.size()); ++frame) {
    Frames(1);
    const long now = Painted(all);
    EXPECT_LE(now - before, 1) << "one a frame at most";
    before = now;
  }
  EXPECT_EQ(Painted(all), static_cast<long>(all.size())) << "all painted within as many frames as there are pictures";
  EXPECT_TRUE(GetArt().card.painted());
}

}  // namespace
}  // namespace lr::test
