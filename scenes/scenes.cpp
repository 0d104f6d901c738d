#include "scenes/scenes.h"

#include <string>

#include "platform/world.h"
#include "scenes/character.h"
#include "scenes/mainlv.h"
#include "scenes/rewards/rewards.h"

namespace scenes {

namespace {

// Build positions: the rewards menu opens its scenes by these numbers, so each scene's
// place is written here and does not follow from the order of the lines.
struct SceneEntry {
  int position;
  const char* name;
  void (*build)(lr::World&);
};
constexpr SceneEntry kScenes[] = {
    {0, "mainlv", BuildMainlv},
    {1, "rewarddaily", rewards::BuildRewardDaily},
    {2, "rewardactive", rewards::BuildRewardActive},
    {3, "rewardtime", rewards::BuildRewardTime},
    {4, "character", BuildCharacterScene},  // by name only
};
constexpr int kSceneCount = static_cast<int>(std::size(kScenes));

constexpr bool EveryPositionOnce() {
  for (int position = 0; position < kSceneCount; ++position) {
    int found = 0;
    for (const SceneEntry& e : kScenes) found += e.position == position ? 1 : 0;
    if (found != 1) return false;
  }
  return true;
}
static_assert(EveryPositionOnce(), "the build positions are 0 to N-1, each once");

}  // namespace

void RegisterScenes(lr::World& world) {
  // The host numbers scenes in the order they are registered.
  for (int position = 0; position < kSceneCount; ++position)
    for (const SceneEntry& e : kScenes)
      if (e.position == position) world.RegisterScene(e.name, e.build);
}

}  // namespace scenes
