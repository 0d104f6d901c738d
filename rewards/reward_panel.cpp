/*
 * Formats the panels' texts, writes them to labels and keeps the balance under one store key.
 */
#include "rewards/reward_panel.h"

#include "platform/log.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace lr {

std::string MoneyText(int money) { return "You have: " + std::to_string(money) + "$"; }
std::string YourRewardText(int amount) { return "Your Daily Reward Is  " + std::to_string(amount) + "  Coins"; }

void SetText(Label* label, const std::string& text) {
  if (!label) return;
  label->text = text;
  // The shaper holds its own copy of the text, so it must be given each new one.
  if (ArabicShaper* shaper = label->gameObject().GetComponent<ArabicShaper>()) {
    shaper->text = text;
    shaper->Refresh();
  }
}

int ReadMoney(const KeyValueStore* store) { return store ? store->GetInt("money") : 0; }

int AddMoney(KeyValueStore* store, int money, int amount) {
  // Adds to the caller's balance, not the stored one: if 50 was refused by the disk, the next 50
  // writes 100.
  const int balance = money + amount;
  if (!store) {
    Log("the reward balance is not saved: no profile store");
  } else if (!store->SetInt("money", balance)) {
    Log("the reward balance " + std::to_string(balance) + " did not reach the disk; it is kept in memory");
  }
  return balance;
}

}  // namespace lr
