#include "scenes/screens/replay_bar.h"

#include <algorithm>
#include <string>

#include "scenes/screens/ui_kit.h"

namespace scenes::screens {

using namespace lr;

namespace {

constexpr float kBarHeight = 190.0f;  // layout units of the 1080 x 1920 reference
constexpr int kBarOrder = 2000;       // over the game's canvases and the video card

}  // namespace

ReplayBar BuildReplayBar(World& world, bool arabic) {
  const std::size_t before = world.objectCount();
  ReplayBar bar;
  bar.arabic = arabic;
  GameObject& root = world.CreateObject("replaybar");
  world.KeepAcrossLoads(root);
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.referenceSize = {1080.0f, 1920.0f};
  canvas.scaling = CanvasScaling::Expand;
  canvas.sortOrder = kBarOrder;
  const Kit kit{world, nullptr};
  GameObject& strip = kit.Place(root, "replaybarstrip", {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, kBarHeight});
  Panel& back = strip.AddComponent<Panel>();
  back.colour = Vec4(kNavy.x, kNavy.y, kNavy.z, 0.85f);
  back.blocksClicks = false;  // the replayed game's taps go through to its own buttons
  // Three equal thirds; in Arabic they run right to left.
  const auto third = [&](int i, const char* name) -> GameObject& {
    const int slot = arabic ? 2 - i : i;
    return kit.Place(strip, name, {0.0f, 0.5f}, {15.0f + 360.0f * static_cast<float>(slot), 0.0f}, {330.0f, 150.0f});
  };
  const Art& art = GetArt();
  GameObject& leave = third(0, "replayleave");
  kit.Picture(leave, art.counter);
  kit.Text(kit.Fill(leave, "replayleavetext"), arabic ? "خروج" : "LEAVE", kCounterSize);
  GameObject& pause = third(1, "replaypause");
  kit.Picture(pause, art.counter);
  bar.pause = &kit.Text(kit.Fill(pause, "replaypausetext"), "", kCounterSize);
  GameObject& speed = third(2, "replayspeed");
  kit.Picture(speed, art.done);
  bar.speed = &kit.Text(kit.Fill(speed, "replayspeedtext"), "", kCounterSize, kNavy);
  bar.root = &root;
  bar.objects = world.objectCount() - before;
  ShowReplayState(bar, false, 1);
  return bar;
}

void ShowReplayState(ReplayBar& bar, bool paused, int speed) {
  if (bar.pause) bar.pause->text = paused ? (bar.arabic ? "تشغيل" : "PLAY") : (bar.arabic ? "إيقاف" : "PAUSE");
  if (bar.speed) bar.speed->text = std::to_string(speed) + "x";
}

ReplayBarZone ReplayBarZoneAt(const Screen& screen, Vec2 point, bool arabic) {
  // The canvas fits the reference in the screen (Expand): the strip is 1080 units wide at
  // that scale, centred at the bottom.
  const float scale = std::min(screen.width / 1080.0f, screen.height / 1920.0f);
  const float width = 1080.0f * scale;
  const float left = (screen.width - width) * 0.5f;
  if (point.y < 0.0f || point.y > kBarHeight * scale || point.x < left || point.x > left + width)
    return ReplayBarZone::None;
  int slot = std::clamp(static_cast<int>((point.x - left) / (width / 3.0f)), 0, 2);
  if (arabic) slot = 2 - slot;
  return slot == 0 ? ReplayBarZone::Leave : slot == 1 ? ReplayBarZone::Pause : ReplayBarZone::Speed;
}

}  // namespace scenes::screens
