// The replay bar's controls by where a press falls: thirds of the bottom strip, right to left
// in Arabic, on the portrait reference screen and on a wide desktop window (the strip centred).

#include <gtest/gtest.h>

#include "scenes/screens/replay_bar.h"

namespace scenes::screens {
namespace {

TEST(ReplayBar, APressFallsOnTheControlUnderIt) {
  const lr::Screen portrait{1080, 1920};
  const lr::Screen desktop{1920, 1080};
  const struct {
    const lr::Screen* screen;
    lr::Vec2 at;
    bool arabic;
    ReplayBarZone zone;
  } cases[] = {
      {&portrait, {100, 90}, false, ReplayBarZone::Leave},  {&portrait, {540, 90}, false, ReplayBarZone::Pause},
      {&portrait, {1000, 10}, false, ReplayBarZone::Speed}, {&portrait, {100, 90}, true, ReplayBarZone::Speed},
      {&portrait, {1000, 90}, true, ReplayBarZone::Leave},  {&portrait, {540, 400}, false, ReplayBarZone::None},
      {&portrait, {540, -1}, false, ReplayBarZone::None},   {&desktop, {700, 50}, false, ReplayBarZone::Leave},
      {&desktop, {960, 50}, false, ReplayBarZone::Pause},   {&desktop, {1200, 50}, false, ReplayBarZone::Speed},
      {&desktop, {100, 50}, false, ReplayBarZone::None},    {&desktop, {960, 200}, false, ReplayBarZone::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplayBarZoneAt(*c.screen, c.at, c.arabic), c.zone)
        << c.screen->width << "x" << c.screen->height << " at " << c.at.x << "," << c.at.y << (c.arabic ? " ar" : "");
}

}  // namespace
}  // namespace scenes::screens
