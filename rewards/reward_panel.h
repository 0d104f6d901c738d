#pragma once
// What the reward panels share: their texts and the "money" balance of the streak and
// play-time panels.

#include <string>

#include "platform/object.h"

namespace lr {

class KeyValueStore;
class Label;

inline constexpr const char* kRewardLog = "Congratz!";  // a reward became due

std::string MoneyText(int money);                        // "You have: " + money + "$"
std::string YourRewardText(int amount);                  // "Your Daily Reward Is  " + amount + "  Coins"
void SetText(Label* label, const std::string& text);     // a missing label is left alone

// The balance of the streak and play-time panels, key "money" (0 when absent). Adding is on
// disk before it returns; a refused write is logged and the balance still counts in memory.
int ReadMoney(const KeyValueStore* store);
int AddMoney(KeyValueStore* store, int money, int amount);  // the new balance

}  // namespace lr
