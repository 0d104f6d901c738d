#pragma once
// The rewards' scene data: the three reward scenes (streak, play time, timed reward), each
// with its panel, a background and a back button to "mainlv"; and, in "mainlv", the rewards
// button of the main menu, the rewards menu (`Menu`) and the calendar reward's panel.

namespace lr {
class GameObject;
class World;
}  // namespace lr

namespace scenes::screens {
struct Kit;
}

namespace scenes::rewards {

void BuildRewardDaily(lr::World& world);   // "rewarddaily": `RewardManager`
void BuildRewardActive(lr::World& world);  // "rewardactive": `RewardActive`
void BuildRewardTime(lr::World& world);    // "rewardtime": `TimeRewardManager`

// In "mainlv": the button `ShowMenu` on the main menu `menu` (with its badge) and, on the
// interface canvas, the panels it opens.
void BuildRewardsEntry(const screens::Kit& kit, lr::GameObject& canvas, lr::GameObject& menu);

}  // namespace scenes::rewards
